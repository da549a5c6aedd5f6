// The main menu as a user meets it: its box, ending with x or Escape, the keystroke
// script and "Show Me!" with its file list.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/dumps.h"
#include "support/headless.h"
#include "support/run_program.h"

namespace {

using namespace testing_support;

TEST(MainMenu, ShowsTheFourItemsAndEndsWithXOrEscape) {
  for (const char* ending : {"x", "X", "Esc", "Up Enter"}) {
    TempFolder dir;
    ProgramRun run = RunVortamelle(dir.path(), std::string("key Enter\nwait 100\ndump menu\nkey ") + ending +
                                                   "\nwait 100\ndump after\n");
    ASSERT_EQ(run.exitCode, 0) << ending << run.err;
    std::string txt = ReadFile(dir.file("menu.txt"));
    EXPECT_EQ(DumpTextRow(txt, 9), std::string(30, ' ') + "╔══► Main Menu ◄══╗" + std::string(31, ' '));
    EXPECT_NE(DumpTextRow(txt, 11).find("║    Teach Me!    ║"), std::string::npos);
    EXPECT_NE(DumpTextRow(txt, 14).find("║      Exit!      ║"), std::string::npos);
    EXPECT_NE(DumpTextRow(txt, 16).find("║ ↑ ↓ ◄─┘-Select  ║"), std::string::npos);
    // The program ended at once: the script's later dump never happened.
    EXPECT_FALSE(std::filesystem::exists(dir.file("after.txt"))) << ending;
    EXPECT_EQ(run.out, "");
  }
}

TEST(MainMenu, KeystrokeScriptOpensShowMeOnceAndIsDeleted) {
  TempFolder dir;
  WriteFile(dir.file("UTILITY.GO"), "\xB5\x0D");
  for (const char* name : {"tour.vrq", "Alps.VRQ", "notes.txt"}) WriteFile(dir.file(name), "");
  // The title screen reads the keyboard itself; the menu then takes Down and Enter from the
  // script, and the file list waits for the keyboard.
  ProgramRun run = RunVortamelle(dir.path(), "key Enter\nwait 100\ndump files\nkey Esc\nwait 100\ndump menu\nkey x\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_FALSE(std::filesystem::exists(dir.file("UTILITY.GO")));
  std::string files = ReadFile(dir.file("files.txt"));
  EXPECT_EQ(DumpTextRow(files, 8).substr(34), "╔═ Select File ═╗" + std::string(29, ' '));
  EXPECT_NE(DumpTextRow(files, 10).find("║  Alps.VRQ     ║"), std::string::npos);
  EXPECT_NE(DumpTextRow(files, 11).find("║  tour.vrq     ║"), std::string::npos);
  EXPECT_NE(DumpTextRow(files, 12).find("║               ║"), std::string::npos);
  EXPECT_NE(DumpTextRow(files, 21).find("<DEL> Delete"), std::string::npos);
  EXPECT_NE(DumpTextRow(ReadFile(dir.file("menu.txt")), 9).find("Main Menu"), std::string::npos);
}

TEST(MainMenu, VersionBoxNamesTheProgram) {
  TempFolder dir;
  ProgramRun run = RunVortamelle(dir.path(), "key Enter\nwait 100\nkey Alt+F10\nwait 100\ndump box\nkey Esc\nkey Esc\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(DumpTextRow(ReadFile(dir.file("box.txt")), 5).find("U17.8 RELEASE  Vortamelle 1.1"), std::string::npos);
}

}  // namespace
