// Adapter and font detection and the rows they give.
#include "utility/screen_info.h"

#include <gtest/gtest.h>

namespace {

using screeninfo::VideoBiosAnswers;

class ScreenInfo : public ::testing::Test {
 protected:
  void TearDown() override {
    screeninfo::SetVideoBiosAnswers({});
    screeninfo::ScreenInfoInit();
  }
};

TEST_F(ScreenInfo, TheVirtualPcIsAVgaWithTheSixteenLineFont) {
  screeninfo::SetVideoBiosAnswers({});
  screeninfo::ScreenInfoInit();
  EXPECT_EQ(screeninfo::DetectAdapter(), screeninfo::kAdapterVgaColour);
  EXPECT_EQ(screeninfo::DetectFontClass(), screeninfo::kFont16);
  EXPECT_EQ(screeninfo::ScreenCols, 80);
  EXPECT_EQ(screeninfo::ScreenRows, 25);
  EXPECT_EQ(screeninfo::MaxCol, 79);
  EXPECT_EQ(screeninfo::MaxRow, 24);
}

TEST_F(ScreenInfo, RowsFromAdapterAndFont) {
  struct Case {
    const char* what;
    VideoBiosAnswers bios;
    int adapter, rows;
  };
  auto vga = [](uint8_t height) {
    VideoBiosAnswers b;
    b.characterHeight = height;
    return b;
  };
  auto dcc = [](uint8_t code, uint8_t height) {
    VideoBiosAnswers b;
    b.activeDisplayCode = code;
    b.characterHeight = height;
    return b;
  };
  auto noDcc = [](bool ega, bool colour, uint8_t equipment) {
    VideoBiosAnswers b;
    b.displayCombination = false;
    b.egaInformation = ega;
    b.egaColourMode = colour;
    b.equipmentVideoBits = equipment;
    b.characterHeight = 14;
    return b;
  };
  const Case cases[] = {
      {"VGA 8 lines", vga(8), 6, 50},
      {"VGA 14 lines", vga(14), 6, 28},
      {"VGA 10 lines counts as 16", vga(10), 6, 25},
      {"VGA mono", dcc(7, 16), 5, 25},
      {"EGA colour 8 lines", dcc(4, 8), 4, 43},
      {"EGA mono 14 lines", dcc(5, 14), 3, 25},
      {"EGA 16 lines: no count, BIOS rows", dcc(4, 16), 4, 25},
      {"MDA", dcc(1, 8), 1, 25},
      {"CGA", dcc(2, 16), 2, 25},
      {"MCGA colour", dcc(0x0C, 8), 8, 25},
      {"MCGA colour A", dcc(0x0A, 8), 8, 25},
      {"MCGA mono", dcc(0x0B, 8), 7, 25},
      {"unknown code is CGA", dcc(0x33, 8), 2, 25},
      {"no adapter", dcc(0, 16), 0, 25},
      {"no DCC, EGA colour", noDcc(true, true, 2), 4, 25},
      {"no DCC, EGA mono", noDcc(true, false, 3), 3, 25},
      {"no EGA, colour equipment", noDcc(false, true, 2), 2, 25},
      {"no EGA, 40 columns", noDcc(false, true, 1), 2, 25},
      {"no EGA, mono equipment", noDcc(false, true, 3), 1, 25},
      {"no EGA, nothing", noDcc(false, true, 0), 0, 25},
  };
  for (const Case& c : cases) {
    screeninfo::SetVideoBiosAnswers(c.bios);
    screeninfo::ScreenInfoInit();
    EXPECT_EQ(screeninfo::DetectAdapter(), c.adapter) << c.what;
    EXPECT_EQ(screeninfo::ScreenRows, c.rows) << c.what;
    EXPECT_EQ(screeninfo::MaxRow, c.rows - 1) << c.what;
  }
}

TEST_F(ScreenInfo, FontClassOfHeight) {
  EXPECT_EQ(screeninfo::FontClassOfHeight(8), 0);
  EXPECT_EQ(screeninfo::FontClassOfHeight(14), 1);
  EXPECT_EQ(screeninfo::FontClassOfHeight(16), 2);
  for (int h : {0, 1, 10, 15, 32, 255}) EXPECT_EQ(screeninfo::FontClassOfHeight(static_cast<uint8_t>(h)), 3) << h;
}

}  // namespace
