// "Teach Me!" and "Show Me!" as a user runs them: the real program, headless, with dumps.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/dumps.h"
#include "support/headless.h"
#include "support/run_program.h"
#include "tools/pcx_writer.h"

namespace {

using namespace testing_support;

using Vga = VgaDump;

void WriteStripes(const std::string& path) {
  tools::IndexedPicture picture;
  picture.width = 320;
  picture.height = 200;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) picture.pixels.push_back(static_cast<uint8_t>(x / 20 + 1));
  for (int i = 0; i < 768; ++i) picture.palette[i] = static_cast<uint8_t>(i % 3 == 0 ? 255 : 40);
  ASSERT_TRUE(tools::WritePcx(path, picture));
}

TEST(LessonsEndToEnd, TeachMeShowsALessonWithColoursPausesAndAPicture) {
  TempFolder dir;
  WriteFile(dir.file("mine.ftf"),
            "|yTitle line|w\r\n"
            "plain text with `|escaped bar\r\n"
            "\tTabbed\r\n"
            "@ Press a key for the picture\r\n"
            "~pic.pcx\r\n"
            "After the picture\r\n"
            "@ Last pause\r\n"
            "never shown\r\n");
  WriteStripes(dir.file("pic.pcx"));
  ProgramRun run = RunVortamelle(dir.path(),
                                 "key Enter\n"  // title screen
                                 "key T\nwait 100\ndump lessons\n"
                                 "key O\nkey Enter\n"  // "Other": the only help text file
                                 "wait 3000\ndump page\nkey Space\n"
                                 "wait 2000\ndump picture\nkey Space\n"
                                 "wait 100\ndump restored\nkey q\n"
                                 "wait 100\ndump menu\nkey Esc\nkey Esc\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;

  const std::string lessons = ReadFile(dir.file("lessons.txt"));
  for (const char* item : {"Fractals!", "General Info", "Creating", "History", "Applications", "Program Info",
                           "Other", "Exit"}) {
    EXPECT_NE(lessons.find(item), std::string::npos) << item;
  }

  const std::string page = ReadFile(dir.file("page.txt"));
  EXPECT_NE(DumpTextRow(page, 4).find("Other Info"), std::string::npos) << DumpTextRow(page, 4);
  EXPECT_NE(DumpTextRow(page, 5).find("Title line"), std::string::npos);
  EXPECT_NE(DumpTextRow(page, 6).find("plain text with |escaped bar"), std::string::npos);
  EXPECT_NE(DumpTextRow(page, 7).find("    Tabbed"), std::string::npos);
  EXPECT_NE(DumpTextRow(page, 8).find(" Press a key for the picture"), std::string::npos);
  Vga pageVga(dir.file("page.vga"));
  ASSERT_TRUE(pageVga.Valid());
  EXPECT_EQ(pageVga.Attr(4, 5), 0x1E);  // yellow title
  EXPECT_EQ(pageVga.Attr(4, 6), 0x1F);  // white text after "|w"

  Vga picture(dir.file("picture.vga"));
  ASSERT_TRUE(picture.Valid());
  EXPECT_EQ(picture.Mode(), 0x13);
  EXPECT_EQ(picture.Pixel(5, 100), 1);
  EXPECT_EQ(picture.Pixel(315, 100), 16);

  // The page is back with the header, the frame and the line after the picture.
  const std::string restored = ReadFile(dir.file("restored.txt"));
  EXPECT_NE(DumpTextRow(restored, 1).find("Vortamelle"), std::string::npos);
  EXPECT_NE(DumpTextRow(restored, 4).find("Other Info"), std::string::npos);
  EXPECT_NE(DumpTextRow(restored, 6).find("After the picture"), std::string::npos);
  EXPECT_NE(DumpTextRow(restored, 7).find(" Last pause"), std::string::npos);
  EXPECT_EQ(restored.find("never shown"), std::string::npos);
  EXPECT_NE(restored.find("mode 3 "), std::string::npos);

  EXPECT_NE(ReadFile(dir.file("menu.txt")).find("Fractals!"), std::string::npos);  // Q ended the lesson
}

TEST(LessonsEndToEnd, AMissingLessonSaysSoAndEscapeInOtherGoesBackToTheMenu) {
  TempFolder dir;
  WriteFile(dir.file("other.ftf"), "text\r\n");
  ProgramRun run = RunVortamelle(dir.path(),
                                 "key Enter\nkey T\n"
                                 "key G\nwait 3000\ndump missing\nkey Space\n"
                                 "wait 100\ndump menu\n"
                                 "key O\nwait 100\ndump files\nkey Esc\n"
                                 "wait 100\ndump again\nkey x\nkey Esc\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::string missing = ReadFile(dir.file("missing.txt"));
  EXPECT_NE(DumpTextRow(missing, 4).find("General Info"), std::string::npos);
  EXPECT_NE(DumpTextRow(missing, 5).find("The lesson file \"general.ftf\" cannot be read."), std::string::npos);
  EXPECT_NE(DumpTextRow(missing, 7).find("Press anykey to continue..."), std::string::npos);
  EXPECT_NE(ReadFile(dir.file("menu.txt")).find("Fractals!"), std::string::npos);
  EXPECT_NE(ReadFile(dir.file("files.txt")).find("other.ftf"), std::string::npos);
  EXPECT_NE(ReadFile(dir.file("again.txt")).find("Fractals!"), std::string::npos);
}

TEST(LessonsEndToEnd, ShowMePlaysAnExampleAndKeepsACopyInTestOut) {
  TempFolder dir;
  std::filesystem::copy_file(std::string(VORTAMELLE_SOURCE_DIR) + "/data/default.map", dir.file("default.map"));
  WriteFile(dir.file("tour.vrq"),
            "@\r\nThe Whole Set\r\n#\r\nA Short Tour\r\n#\r\n|rRed|w introduction\r\n#\r\n"
            "0\r\ndefault.map\r\nm -2.5 1.5 1.5 -1.5 0 0 40\r\n#\r\nForty steps\r\n#\r\n"
            "1\r\ndefault.map\r\nm -2.5 1.5 1.5 -1.5 0 0 60\r\n#\r\nExplore me\r\n#\r\n"
            "@\r\nSecond Example\r\n#\r\nH\r\n#\r\n#\r\n");
  WriteFile(dir.file("test.out"), "kept\r\n");
  ProgramRun run = RunVortamelle(dir.path(),
                                 "key Enter\n"  // title screen
                                 "key S\nkey Enter\n"  // the only example script
                                 "wait 100\ndump examples\n"
                                 "key Enter\nkey 0\n"  // the first example in 320 x 200
                                 "wait 3000\ndump intro\nkey Space\n"
                                 "wait 500\ndump view1\nkey Space\n"
                                 "wait 500\ndump view2\nkey Esc\n"
                                 "wait 100\ndump back\nkey Esc\nkey Esc\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;

  const std::string examples = ReadFile(dir.file("examples.txt"));
  EXPECT_NE(examples.find("Examples"), std::string::npos);
  EXPECT_NE(examples.find("The Whole Set"), std::string::npos);
  EXPECT_NE(examples.find("Second Example"), std::string::npos);

  const std::string intro = ReadFile(dir.file("intro.txt"));
  EXPECT_NE(DumpTextRow(intro, 4).find("A Short Tour"), std::string::npos);
  EXPECT_NE(DumpTextRow(intro, 5).find("Red introduction"), std::string::npos);
  EXPECT_NE(DumpTextRow(intro, 6).find("Press anykey to continue..."), std::string::npos);

  Vga view1(dir.file("view1.vga"));
  ASSERT_TRUE(view1.Valid());
  EXPECT_EQ(view1.Mode(), 0x13);
  EXPECT_EQ(view1.Pixel(200, 100), 0);  // inside the set
  Vga view2(dir.file("view2.vga"));
  ASSERT_TRUE(view2.Valid());
  EXPECT_EQ(view2.Mode(), 0x13);

  EXPECT_NE(ReadFile(dir.file("back.txt")).find("Second Example"), std::string::npos);  // the example menu again
  const std::string copy = ReadFile(dir.file("test.out"));
  EXPECT_EQ(copy.substr(0, 27), "kept\r\n@\r\nThe Whole Set\r\n#\r\n");
  EXPECT_NE(copy.find("m -2.50000000000000E+0000  1.50000000000000E+0000"), std::string::npos);
  EXPECT_EQ(copy.find("Second Example"), std::string::npos);
}

}  // namespace
