// The screens before the main menu as a user meets them: the warning without the higher
// resolutions, the splash picture in the mode that fits, the fades, the custom title glyphs.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "support/dumps.h"
#include "support/headless.h"
#include "support/run_program.h"
#include "tools/pcx_writer.h"

namespace {

using namespace testing_support;

using Dump = VgaDump;

// A picture of one colour whose palette entry k is (k, 2k, 3k) mod 256, with colour 200
// set to a marker (red, green, blue).
void WritePicture(const std::string& path, int w, int h, uint8_t colour, uint8_t marker) {
  tools::IndexedPicture p;
  p.width = w;
  p.height = h;
  p.pixels.assign(static_cast<size_t>(w) * h, colour);
  for (int k = 0; k < 256; ++k) {
    p.palette[3 * k] = static_cast<uint8_t>(k);
    p.palette[3 * k + 1] = static_cast<uint8_t>(2 * k);
    p.palette[3 * k + 2] = static_cast<uint8_t>(3 * k);
  }
  p.palette[3 * 200] = marker;
  ASSERT_TRUE(tools::WritePcx(path, p));
}

// The text screen's colours at start (the EGA table of the text mode): white is entry 63.
void ExpectStartupColours(const Dump& d) {
  EXPECT_EQ(d.Dac(3 * 63), 63);
  EXPECT_EQ(d.Dac(3 * 7), 42);
  EXPECT_EQ(d.Dac(0), 0);
}

TEST(StartupScreens, WithoutTheHigherModesTheWarningWaitsForEnterAndTheSmallSplashFollows) {
  TempFolder dir;
  WritePicture(dir.file("vtml640.pcx"), 640, 480, 5, 100);
  WritePicture(dir.file("vtml.pcx"), 320, 200, 9, 160);
  const std::string script =
      "dump warning\n"
      "wait 5000\n"        // nothing happens until Enter
      "dump stillwaiting\n"
      "key Enter\n"
      "wait 8000\n"
      "dump splash\n"
      "key Space\n"
      "wait 8000\n"
      "dump title\n"
      "key Esc\n";
  ProgramRun run = RunVortamelle(dir.path(), script, {}, {{"VORTAMELLE_VESA", "0"}});
  ASSERT_EQ(run.exitCode, 0) << run.err;

  Dump warning(dir.file("warning.vga"));
  ASSERT_TRUE(warning.Valid());
  const char* lines[] = {"WARNING: VESA DRIVER NOT FOUND!", "Your video card does not support the higher",
                         "resolutions this program is capable of.", "To get maximum usefulness, you may wish to",
                         "obtain a VESA driver for your video card."};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(warning.Text(i + 1).substr(0, std::string(lines[i]).size()), lines[i]);
  EXPECT_NE(warning.Text(6).find("VESA"), std::string::npos);
  EXPECT_NE(warning.Text(7).find("VORTAMELLE_VESA=0"), std::string::npos);
  EXPECT_EQ(warning.Text(8), std::string(80, ' '));
  ExpectStartupColours(warning);
  Dump still(dir.file("stillwaiting.vga"));
  EXPECT_EQ(still.Cells(1), warning.Cells(1));
  EXPECT_EQ(still.Mode(), 3);

  Dump splash(dir.file("splash.vga"));
  ASSERT_TRUE(splash.Valid());
  EXPECT_EQ(splash.Mode(), 0x13);
  EXPECT_EQ(splash.Width(), 320);
  EXPECT_EQ(splash.Height(), 200);
  EXPECT_EQ(splash.Pixel(0, 0), 9);
  EXPECT_EQ(splash.Pixel(319, 199), 9);
  EXPECT_EQ(splash.Dac(3 * 200), 160 / 4);  // the small picture's palette, fully faded in
  EXPECT_EQ(splash.Dac(3 * 9 + 2), 27 / 4);

  Dump title(dir.file("title.vga"));
  ASSERT_TRUE(title.Valid());
  EXPECT_EQ(title.Mode(), 3);
  EXPECT_NE(title.Text(11).find("Vortamelle"), std::string::npos);
  ExpectStartupColours(title);
}

TEST(StartupScreens, TheLargeSplashIsShownIn640x480AndFadesInAndOut) {
  TempFolder dir;
  WritePicture(dir.file("vtml640.pcx"), 640, 480, 5, 100);
  WritePicture(dir.file("vtml.pcx"), 320, 200, 9, 160);
  const std::string script =
      "wait 2500\n"       // the first fade is over, the picture's fade has begun
      "dump fading\n"
      "wait 3000\n"
      "dump splash\n"
      "key Space\n"
      "wait 3000\n"       // the splash has faded out, the title fades in
      "dump title\n"
      "key Esc\n";
  ProgramRun run = RunVortamelle(dir.path(), script);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  Dump fading(dir.file("fading.vga"));
  ASSERT_TRUE(fading.Valid());
  EXPECT_EQ(fading.Mode(), 0x101);
  EXPECT_EQ(fading.Pixel(639, 479), 5);
  EXPECT_GT(fading.Dac(3 * 200), 0);
  EXPECT_LT(fading.Dac(3 * 200), 100 / 4);
  Dump splash(dir.file("splash.vga"));
  EXPECT_EQ(splash.Dac(3 * 200), 100 / 4);
  Dump title(dir.file("title.vga"));
  ASSERT_TRUE(title.Valid());
  EXPECT_EQ(title.Mode(), 3);
  EXPECT_NE(title.Text(11).find("Vortamelle"), std::string::npos);
}

TEST(StartupScreens, WithNeitherPictureTwoErrorLinesShowWhileTheScreenFades) {
  TempFolder dir;
  const std::string script =
      "wait 2500\n"  // inside the fade that follows the failed pictures
      "dump errors\n"
      "wait 6000\n"
      "dump title\n"
      "key Esc\n";
  ProgramRun run = RunVortamelle(dir.path(), script);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  Dump errors(dir.file("errors.vga"));
  ASSERT_TRUE(errors.Valid());
  EXPECT_EQ(errors.Mode(), 3);
  EXPECT_EQ(errors.Text(1).substr(0, 23), "Error loading PCX file ");
  EXPECT_EQ(errors.Text(2).substr(0, 23), "Error loading PCX file ");
  EXPECT_EQ(errors.Text(3), std::string(80, ' '));
  // Readable: the colours are on their way out, not yet black.
  EXPECT_GT(errors.Dac(3 * 7), 0);
  EXPECT_LT(errors.Dac(3 * 7), 42);
  Dump title(dir.file("title.vga"));
  ASSERT_TRUE(title.Valid());
  EXPECT_NE(title.Text(11).find("Vortamelle"), std::string::npos);
  ExpectStartupColours(title);
}

TEST(StartupScreens, TheTitleIsDrawnInBlackAndFadedInWhileTheHeaderFollowsAKey) {
  TempFolder dir;
  const std::string script =
      "wait 4200\n"  // the title is drawn, its fade is under way
      "dump fadein\n"
      "wait 5000\n"
      "key Space\n"
      "dump header\n"
      "key Esc\n";
  ProgramRun run = RunVortamelle(dir.path(), script);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  Dump fadein(dir.file("fadein.vga"));
  ASSERT_TRUE(fadein.Valid());
  EXPECT_NE(fadein.Text(11).find("Vortamelle"), std::string::npos);
  EXPECT_LT(fadein.Dac(3 * 63), 63);
  std::string glyphs = "A \x8F\x90\x91\x92\x93\x91\x94 Vortamelle ";
  Dump header(dir.file("header.vga"));
  ASSERT_TRUE(header.Valid());
  EXPECT_EQ(header.Text(1).substr(0, glyphs.size()), glyphs);
}

TEST(StartupScreens, TheShippedSplashPicturesShowInTheirModes) {
  TempFolder dir;
  CopyDataFolder(dir.path());
  for (bool vesa : {true, false}) {
    std::string script = std::string(vesa ? "" : "key Enter\n") + "wait 6000\ndump splash\nkey Esc\n";
    ProgramRun run = RunVortamelle(dir.path(), script, {}, {{"VORTAMELLE_VESA", vesa ? "1" : "0"}});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    Dump splash(dir.file("splash.vga"));
    ASSERT_TRUE(splash.Valid());
    EXPECT_EQ(splash.Mode(), vesa ? 0x101 : 0x13);
    int differing = 0;
    for (int x = 1; x < splash.Width(); ++x) differing += splash.Pixel(x, 0) != splash.Pixel(x - 1, 0);
    EXPECT_GT(differing, 10);  // a picture, not an empty surface
  }
}

}  // namespace
