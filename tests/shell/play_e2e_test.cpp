// "Let me Play!" as a user meets it: the real program, headless, with the shipped data.
#include <gtest/gtest.h>

#include <string>

#include "display/colour_map.h"
#include "support/dumps.h"
#include "support/headless.h"
#include "support/run_program.h"

namespace {

using namespace testing_support;

using Vga = VgaDump;

// Past the splash picture and the title screen, each waited for and then dismissed.
#define START_SCREENS "wait 3000\nkey Enter\nwait 3000\nkey Enter\n"

// Main menu "Let me Play!" (hot letter P), Mandelbrot, Enter at every prompt, the Default
// resolution; then the viewer.
const char kPlayMandelbrot[] =
    START_SCREENS "wait 500\nkey p\nwait 500\nkey m\nwait 3000\nkey Enter\nwait 500\nkey Enter\nwait 3000\n"
    "key Enter\nkey Enter\nkey Enter\nkey Enter\nwait 300\n";

TEST(PlayEndToEnd, MandelbrotZoomInZoomOutPalettesAndBack) {
  TempFolder dir;
  CopyDataFolder(dir.path());
  const std::string script = std::string(kPlayMandelbrot) +
                             "mouse 0 0\nwait 100\ndump first\n"
                             "mouse 200 60\nwait 100\npress left\nwait 100\nmouse 330 60\nwait 100\nrelease left\n"
                             "wait 300\ndump zoomed\nkey ]\nwait 300\nkey Enter\nwait 300\ndump volcano\n"
                             "key c\nwait 1000\nkey +\nwait 300\nkey -\nwait 300\nkey x\nwait 100\n"
                             "key Esc\nwait 500\ndump back\nkey Esc\n";
  ProgramRun run = RunVortamelle(dir.path(), script, {"-debug"});
  ASSERT_EQ(run.exitCode, 0) << run.err;

  const Vga first(dir.file("first.vga"));
  ASSERT_EQ(first.Width(), 640);
  ASSERT_EQ(first.Height(), 480);
  // Column 400 is just right of c = 0 and row 240 just below the real axis: inside the set.
  EXPECT_EQ(first.Pixel(400, 240), 0);
  EXPECT_EQ(first.Pixel(639, 240), 33);  // c = 1.5: escapes on the second iterate
  EXPECT_EQ(first.Pixel(320, 10), first.Pixel(320, 469));  // mirrored about the middle row

  // Three renders: the default view, the box, and the box's window ten times as large.
  const std::string log = ReadFile(dir.file("debug.out"));
  EXPECT_EQ(log.substr(0, 153),
            "#\r\nm -2.50000000000000E+0000  1.50000000000000E+0000  1.50000000000000E+0000 -1.50000000000000E+0000 "
            " 0.00000000000000E+0000  0.00000000000000E+0000 40\r\n");
  size_t records = 0;
  for (size_t at = 0; (at = log.find("#\r\n", at)) != std::string::npos; at += 3) ++records;
  EXPECT_EQ(records, 3u);

  // Enter showed volcano.map.
  display::Palette volcano;
  {
    InFolder in(dir.path());
    display::LoadColourMap("volcano.map", volcano);
  }
  const Vga shown(dir.file("volcano.vga"));
  for (int i = 0; i < 768; ++i) ASSERT_EQ(shown.Dac(i), volcano[i]) << i;

  // Back in the main menu.
  const std::string back = ReadFile(dir.file("back.txt"));
  EXPECT_NE(DumpTextRow(back, 9).find("Main Menu"), std::string::npos);
  EXPECT_NE(back.find("mode 3 "), std::string::npos);
}

TEST(PlayEndToEnd, JuliaDefaultsInLowResolutionAndPlasma) {
  TempFolder dir;
  CopyDataFolder(dir.path());
  ProgramRun run = RunVortamelle(
      dir.path(),
      START_SCREENS "wait 500\nkey p\nwait 500\nkey j\nwait 3000\nkey Enter\nkey Enter\nkey Enter\nwait 500\nkey 0\n"
      "wait 3000\nkey Enter\nkey Enter\nkey Enter\nkey Enter\nwait 300\ndump julia\nkey Esc\nwait 500\n"
      "key p\nwait 500\nkey p\nwait 3000\nkey Enter\nwait 500\nkey 0\nwait 300\ndump plasma\nkey Esc\nwait 500\n"
      "key Esc\n",
      {"-debug"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const Vga julia(dir.file("julia.vga"));
  ASSERT_EQ(julia.Width(), 320);
  // Point symmetric through the centre, away from the pointer (drawn near the middle).
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 320; ++x) ASSERT_EQ(julia.Pixel(x, y), julia.Pixel(319 - x, 199 - y)) << x << "," << y;
  const Vga plasma(dir.file("plasma.vga"));
  ASSERT_EQ(plasma.Width(), 320);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; x += 7) ASSERT_TRUE(plasma.Pixel(x, y) >= 1 && plasma.Pixel(x, y) <= 192);
  const std::string log = ReadFile(dir.file("debug.out"));
  EXPECT_NE(log.find("j -2.00000000000000E+0000  1.50000000000000E+0000  2.00000000000000E+0000 "
                     "-1.50000000000000E+0000 -7.66000000000000E-0001  9.69900000000000E-0002 40\r\n"),
            std::string::npos);
  EXPECT_NE(log.find("\r\np "), std::string::npos);
}

TEST(PlayEndToEnd, ModeTheDisplayLacksIsToldAndTheMenuComesBack) {
  TempFolder dir;
  CopyDataFolder(dir.path());
  ProgramRun run = RunVortamelle(dir.path(),
                                 // Without VESA a warning waits for Enter first.
                                 "wait 3000\nkey Enter\n" START_SCREENS
                                 "wait 500\nkey p\nwait 500\nkey m\nwait 3000\nkey Enter\n"
                                 "wait 500\nkey Enter\nwait 3000\nkey Enter\nkey Enter\nkey Enter\nkey Enter\n"
                                 "wait 3000\ndump told\nkey Space\nwait 500\ndump menu\nkey Esc\n",
                                 {}, {{"VORTAMELLE_VESA", "0"}});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::string told = ReadFile(dir.file("told.txt"));
  EXPECT_NE(told.find("The graphics mode 640 x 480 x 256 could not be started."), std::string::npos) << told;
  EXPECT_NE(told.find("mode 3 "), std::string::npos);
  EXPECT_NE(DumpTextRow(ReadFile(dir.file("menu.txt")), 9).find("Main Menu"), std::string::npos);
}

}  // namespace
