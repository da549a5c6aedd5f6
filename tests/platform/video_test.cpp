// The virtual adapter: modes, default colours, fonts, and the text colour lookup.
#include <gtest/gtest.h>

#include "platform/frame.h"
#include "platform/video.h"
#include "support/headless.h"

namespace {

TEST(Video, ModesSetTheirSurfaceAndReloadFontAndColours) {
  testing_support::StartHeadless();
  platform::FontMemory()[65 * 32] = 0xAA;
  platform::Dac()[0] = 63;
  ASSERT_TRUE(platform::SetVideoMode(platform::kMode1024x768));
  EXPECT_EQ(platform::SurfaceWidth(), 1024);
  EXPECT_EQ(platform::SurfaceHeight(), 768);
  EXPECT_EQ(platform::Surface()[1024 * 768 - 1], 0);
  EXPECT_EQ(platform::Dac()[0], 0);
  EXPECT_NE(platform::FontMemory()[65 * 32], 0xAA);
  // Default 256-colour table: entry 15 white, 31 the brightest grey, 32 the first blue hue.
  EXPECT_EQ(platform::DacToRgb(platform::Dac(), 15), 0xFFFFFFu);
  EXPECT_EQ(platform::DacToRgb(platform::Dac(), 31), 0xFFFFFFu);
  EXPECT_EQ(platform::DacToRgb(platform::Dac(), 32), 0x0000FFu);
  ASSERT_TRUE(platform::SetVideoMode(platform::kModeText));
  EXPECT_EQ(platform::SurfaceWidth(), 0);
}

TEST(Video, WithoutTheHigherModesOnly320x200ComesUp) {
  testing_support::StartHeadless();
  platform::SetHigherModesAvailable(false);
  EXPECT_FALSE(platform::SetVideoMode(platform::kMode640x480));
  EXPECT_EQ(platform::VideoMode(), platform::kModeText);
  EXPECT_TRUE(platform::SetVideoMode(platform::kMode320x200));
  EXPECT_FALSE(platform::SetVideoMode(0x1234));
  platform::SetHigherModesAvailable(true);
}

TEST(Video, TextColoursGoThroughTheDacLikeAVga) {
  testing_support::StartHeadless();
  // Colour 6 (brown) is DAC entry 20, colours 8..15 are entries 56..63.
  EXPECT_EQ(platform::TextColourDacIndex(6), 20);
  EXPECT_EQ(platform::TextColourDacIndex(14), 62);
  EXPECT_EQ(platform::DacToRgb(platform::Dac(), 20), 0xAA5500u);  // brown
  EXPECT_EQ(platform::DacToRgb(platform::Dac(), 62), 0xFFFF55u);  // yellow
  // Fading the table fades the text screen.
  platform::TextMemory()[0] = 0xDB;
  platform::TextMemory()[1] = 0x0E;
  platform::RgbFrame frame;
  platform::RenderFrame(frame, true, false);
  EXPECT_EQ(frame.width, 720);
  EXPECT_EQ(frame.height, 400);
  EXPECT_EQ(frame.pixels[0], 0xFFFF55u);
  for (int i = 0; i < 768; ++i) platform::Dac()[i] = 0;
  platform::RenderFrame(frame, true, false);
  EXPECT_EQ(frame.pixels[0], 0u);
}

TEST(Video, LineDrawingCharactersFillTheNinthColumn) {
  testing_support::StartHeadless();
  platform::TextMemory()[0] = 0xC4;  // single horizontal line
  platform::TextMemory()[2] = 'A';
  platform::RgbFrame frame;
  platform::RenderFrame(frame, true, false);
  bool lineNinth = false, letterNinth = false;
  for (int y = 0; y < 16; ++y) {
    lineNinth |= frame.pixels[static_cast<size_t>(y) * 720 + 8] != 0;
    letterNinth |= frame.pixels[static_cast<size_t>(y) * 720 + 17] != 0;
  }
  EXPECT_TRUE(lineNinth);
  EXPECT_FALSE(letterNinth);
}

TEST(Video, BlinkingCellsHideTheirCharacterInTheOffPhase) {
  testing_support::StartHeadless();
  platform::TextMemory()[0] = 0xDB;
  platform::TextMemory()[1] = 0x8F;  // blinking white on black
  platform::RgbFrame on, off;
  platform::RenderFrame(on, true, false);
  platform::RenderFrame(off, false, false);
  EXPECT_EQ(on.pixels[0], 0xFFFFFFu);
  EXPECT_EQ(off.pixels[0], 0u);
  platform::SetBlinkEnabled(false);  // bit 7 now means a bright background
  platform::TextMemory()[0] = ' ';
  platform::RenderFrame(off, false, false);
  EXPECT_EQ(off.pixels[0], 0x555555u);
  platform::SetBlinkEnabled(true);
}

}  // namespace
