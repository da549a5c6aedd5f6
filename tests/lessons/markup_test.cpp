// The mark-up of lesson lines: colours, escapes, tabs and the "@" pause with its keys.
#include "lessons/markup.h"

#include <gtest/gtest.h>

#include "platform/console.h"
#include "support/headless.h"

namespace {

using namespace lessons;
using namespace testing_support;
namespace con = platform::console;

// The lesson window of the viewer: columns 4-74, rows 5-21, white on blue.
void LessonWindow() {
  con::SetWindow(4, 5, 74, 21);
  con::SetTextAttr(31);
  con::ClearWindow();
}

std::string Shown(int row, int from, int count) { return TextRow(row).substr(from - 1, count); }

TEST(Markup, ColourLettersChangeTheForegroundAcrossLines) {
  StartHeadless();
  LessonWindow();
  EXPECT_EQ(ShowMarkupLine("a|rRed|x still|W red|"), mrContinue);
  con::WriteLine();
  ShowMarkupLine("more|gG|aA|yY|wW");
  EXPECT_EQ(Shown(5, 4, 16), "aRed still red  ");
  EXPECT_EQ(CellAttr(4, 5), 31u);
  EXPECT_EQ(CellAttr(18, 5), 31u);
  for (int col = 5; col <= 17; ++col) EXPECT_EQ(CellAttr(col, 5), 0x1Cu) << col;  // bar letters are not written
  EXPECT_EQ(Shown(6, 4, 8), "moreGAYW");
  EXPECT_EQ(CellAttr(4, 6), 0x1Cu);  // light red carries over to the next line
  EXPECT_EQ(CellAttr(8, 6), 0x1Au);
  EXPECT_EQ(CellAttr(9, 6), 0x18u);
  EXPECT_EQ(CellAttr(10, 6), 0x1Eu);
  EXPECT_EQ(CellAttr(11, 6), 0x1Fu);
  EXPECT_EQ(con::TextAttr(), 0x1F);
}

TEST(Markup, BackQuoteWritesTheNextCharacterPlainlyAndTabsAreFourBlanks) {
  struct Case { const char* line; const char* shown; };
  const Case cases[] = {
      {"`|r stays", "|r stays"},
      {"mail`@home", "mail@home"},
      {"``", "`"},
      {"end`", "end"},
      {"`\\not an example", "\\not an example"},
      {"`~not a picture", "~not a picture"},
      {"a\tb", "a    b"},
      {"\t`\t", "    \t"},  // the escaped tab is written as the character itself
  };
  for (const Case& c : cases) {
    StartHeadless();
    LessonWindow();
    EXPECT_EQ(ShowMarkupLine(c.line), mrContinue) << c.line;
    EXPECT_EQ(Shown(5, 4, static_cast<int>(std::string(c.shown).size()) + 1), std::string(c.shown) + " ")
        << c.line;
    EXPECT_EQ(con::TextAttr(), 31) << c.line;
  }
}

TEST(Markup, APauseShowsThePromptDecodesTheKeyAndClearsTheWindow) {
  struct Case { const char* key; MarkupResult result; };
  const Case cases[] = {
      {"q", mrQuit},   {"Q", mrQuit},        {"Backspace", mrBack}, {"PgUp", mrBack},
      {"i", mrBack},   {"I", mrBack},        {"PgDn", mrContinue},  {"Space", mrContinue},
      {"Enter", mrContinue}, {"x", mrContinue}, {"Down", mrContinue}, {"F1", mrContinue},
  };
  for (const Case& c : cases) {
    TempFolder dir;
    StartHeadless(std::string("dump prompt\nkey ") + c.key + "\n", dir.path());
    LessonWindow();
    ShowMarkupLine("first line");
    con::WriteLine();
    EXPECT_EQ(ShowMarkupLine("@ Press a key |rnow"), c.result) << c.key;
    const std::string dump = ReadFile(dir.file("prompt.txt"));
    EXPECT_NE(dump.find(" Press a key |rnow"), std::string::npos) << c.key;  // the prompt is not interpreted
    EXPECT_EQ(Shown(5, 4, 10), "          ") << c.key;  // cleared afterwards
    EXPECT_EQ(con::WhereX(), 1);
    EXPECT_EQ(con::WhereY(), 1);
    EXPECT_FALSE(con::KeyPressed()) << c.key;  // both halves of an extended key are taken
  }
}

TEST(Markup, APauseFurtherOnRepeatsTheLineFromItsSecondCharacter) {
  TempFolder dir;
  StartHeadless("dump prompt\nkey Enter\n", dir.path());
  LessonWindow();
  EXPECT_EQ(ShowMarkupLine("|gSee@here"), mrContinue);
  const std::string dump = ReadFile(dir.file("prompt.txt"));
  // Row 5 of the dump: the text up to "@", then the line again from its second character.
  const size_t row5 = [&] {
    size_t pos = 0;
    for (int r = 1; r < 5; ++r) pos = dump.find('\n', pos) + 1;
    return pos;
  }();
  const std::string row = dump.substr(row5, dump.find('\n', row5) - row5);
  EXPECT_NE(row.find("SeegSee@here"), std::string::npos) << row;
  EXPECT_EQ(row.find("|"), std::string::npos);
}

TEST(Markup, ControlAndHighBytesAreWrittenAsTheyAre) {
  StartHeadless();
  LessonWindow();
  std::string line;
  for (int c = 128; c < 256; ++c) line += static_cast<char>(c);
  ShowMarkupLine(line);
  for (int i = 0; i < 71; ++i) EXPECT_EQ(static_cast<uint8_t>(CellChar(4 + i, 5)), 128 + i);
  EXPECT_EQ(static_cast<uint8_t>(CellChar(4, 6)), 128 + 71);  // wrapped into the next row
}

}  // namespace
