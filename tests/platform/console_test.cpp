// Console services: window, wrapping, scrolling, attributes, keys and line input.
#include "platform/console.h"

#include <gtest/gtest.h>

#include "support/headless.h"

namespace {

namespace con = platform::console;
using namespace testing_support;

TEST(Console, WritesWrapAtTheWindowEdgeAndScrollInsideIt) {
  StartHeadless();
  con::SetWindow(11, 11, 15, 12);  // 5 x 2
  con::SetTextAttr(0x1F);
  con::ClearWindow();
  con::Write("abcdefg");
  EXPECT_EQ(TextRow(11).substr(10, 5), "abcde");
  EXPECT_EQ(TextRow(12).substr(10, 2), "fg");
  EXPECT_EQ(con::WhereX(), 3);
  EXPECT_EQ(con::WhereY(), 2);
  con::WriteLine();  // on the last row: the window scrolls, outside cells stay
  EXPECT_EQ(TextRow(11).substr(10, 5), "fg   ");
  EXPECT_EQ(CellAttr(11, 12), 0x1Fu);
  EXPECT_EQ(CellChar(10, 11), ' ');
  EXPECT_EQ(CellAttr(10, 11), 0x07u);
  EXPECT_EQ(con::WhereY(), 2);
}

TEST(Console, ControlCharactersMoveTheCursor) {
  StartHeadless();
  con::Write("ab\bX\rY\nZ\a");
  EXPECT_EQ(TextRow(1).substr(0, 3), "YX ");
  EXPECT_EQ(TextRow(2).substr(0, 3), " Z ");
}

TEST(Console, InsertAndDeleteLineMoveTheRowsBelow) {
  StartHeadless();
  con::SetWindow(1, 1, 80, 3);
  con::Write("one\r\ntwo\r\nthree");
  con::GotoXY(1, 2);
  con::InsertLine();
  EXPECT_EQ(TextRow(2).substr(0, 3), "   ");
  EXPECT_EQ(TextRow(3).substr(0, 3), "two");
  con::GotoXY(1, 1);
  con::DeleteLine();
  EXPECT_EQ(TextRow(1).substr(0, 3), "   ");
  EXPECT_EQ(TextRow(2).substr(0, 3), "two");
}

TEST(Console, ForegroundColourKeepsBackgroundAndBlink) {
  StartHeadless();
  con::SetTextAttr(0x9E);
  con::SetTextColour(12);
  EXPECT_EQ(con::TextAttr(), 0x9C);
}

TEST(Console, InvalidWindowsAndPositionsAreIgnored) {
  StartHeadless();
  con::SetWindow(10, 10, 20, 12);
  con::SetWindow(0, 1, 90, 25);
  EXPECT_EQ(con::WindowLeft(), 10);
  con::GotoXY(12, 1);
  EXPECT_EQ(con::WhereX(), 1);
  con::GotoXY(11, 3);
  EXPECT_EQ(con::WhereX(), 11);
}

TEST(Console, ExtendedKeysReadAsZeroThenScanCode) {
  StartHeadless("key Down x\n");
  EXPECT_EQ(con::ReadKey(), 0);
  EXPECT_TRUE(con::KeyPressed());
  EXPECT_EQ(con::ReadKey(), 0x50);
  EXPECT_EQ(con::ReadKey(), 'x');
}

TEST(Console, WaitKeyTakesAnExtendedKeyWhole) {
  StartHeadless("key F1\nkey y\n");
  con::WaitKey();
  EXPECT_EQ(con::ReadKey(), 'y');
}

TEST(Console, ReadLineEchoesEditsAndIgnoresExtendedKeys) {
  StartHeadless("type 4x\nkey Backspace Left 0 Enter\n");
  con::Write("> ");
  EXPECT_EQ(con::ReadLine(), "40");
  EXPECT_EQ(TextRow(1).substr(0, 5), "> 40 ");
  EXPECT_EQ(con::WhereY(), 2);
  EXPECT_EQ(con::WhereX(), 1);
}

TEST(Console, ReadLineKeepsAtMost255Characters) {
  StartHeadless("type " + std::string(300, '7') + "\nkey Enter\n");
  EXPECT_EQ(con::ReadLine(), std::string(255, '7'));
}

}  // namespace
