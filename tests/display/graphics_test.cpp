// The graphics surface: bring-up, clipping, lines and images by exclusive-or, text.
#include <gtest/gtest.h>

#include <algorithm>

#include <random>
#include <vector>

#include "display/graphics.h"
#include "platform/video.h"
#include "support/headless.h"

namespace {

using namespace display;

std::vector<uint8_t> SurfaceCopy() {
  return {platform::Surface(), platform::Surface() + platform::SurfaceWidth() * platform::SurfaceHeight()};
}

void FillRandom(unsigned seed) {
  std::mt19937 gen(seed);
  for (int i = 0; i < platform::SurfaceWidth() * platform::SurfaceHeight(); ++i)
    platform::Surface()[i] = static_cast<uint8_t>(gen());
}

void OpenMode(GraphicsMode mode) {
  testing_support::StartHeadless();
  ResetGraphicsState();
  ASSERT_TRUE(OpenGraphics(mode));
}

TEST(Graphics, OpenGraphicsBringsUpTheFourModes) {
  struct Case {
    GraphicsMode mode;
    int16_t maxX, maxY;
  } cases[] = {{0, 319, 199}, {2, 639, 479}, {3, 799, 599}, {4, 1023, 767}};
  for (const Case& c : cases) {
    testing_support::StartHeadless();
    ASSERT_TRUE(OpenGraphics(c.mode)) << c.mode;
    EXPECT_EQ(GetMaxX(), c.maxX);
    EXPECT_EQ(GetMaxY(), c.maxY);
    EXPECT_TRUE(platform::InGraphicsMode());
  }
  testing_support::StartHeadless();
  EXPECT_FALSE(OpenGraphics(1));
  EXPECT_FALSE(OpenGraphics(5));
  EXPECT_FALSE(OpenGraphics(-1));
  EXPECT_FALSE(platform::InGraphicsMode());
}

TEST(Graphics, WithoutTheHigherModesOnly320x200ComesUpAndVesaIsAbsent) {
  testing_support::StartHeadless();
  EXPECT_TRUE(VesaPresent());
  platform::SetHigherModesAvailable(false);
  EXPECT_FALSE(VesaPresent());
  EXPECT_FALSE(OpenGraphics(2));
  EXPECT_FALSE(OpenGraphics(3));
  EXPECT_FALSE(OpenGraphics(4));
  EXPECT_FALSE(platform::InGraphicsMode());
  EXPECT_TRUE(OpenGraphics(0));
  platform::SetHigherModesAvailable(true);
}

TEST(Graphics, CloseGraphReturnsToTextModeAndIsHarmlessInTextMode) {
  testing_support::StartHeadless();
  platform::TextMemory()[0] = 'Q';
  CloseGraph();  // no graphics mode open: the text screen stays
  EXPECT_EQ(platform::TextMemory()[0], 'Q');
  ASSERT_TRUE(OpenGraphics(2));
  CloseGraph();
  EXPECT_EQ(platform::VideoMode(), platform::kModeText);
  EXPECT_EQ(platform::SurfaceWidth(), 0);
}

TEST(Graphics, PixelsOffTheSurfaceAreDroppedAndReadAsZero) {
  OpenMode(0);
  FillRandom(1);
  std::vector<uint8_t> before = SurfaceCopy();
  const int16_t mx = GetMaxX(), my = GetMaxY();
  const int16_t xs[] = {-2, -1, static_cast<int16_t>(mx + 1), static_cast<int16_t>(mx + 2), -32768, 32767};
  const int16_t ys[] = {-2, -1, static_cast<int16_t>(my + 1), static_cast<int16_t>(my + 2), -32768, 32767};
  for (int16_t x : xs)
    for (int16_t y = 0; y <= my; y += 37) {
      PutPixel(x, y, 9);
      EXPECT_EQ(GetPixel(x, y), 0);
    }
  for (int16_t y : ys)
    for (int16_t x = 0; x <= mx; x += 37) PutPixel(x, y, 9);
  EXPECT_EQ(SurfaceCopy(), before);
  // On the surface: the corners take the low byte of the colour.
  PutPixel(0, 0, 7);
  PutPixel(mx, my, 0x1FE);
  EXPECT_EQ(GetPixel(0, 0), 7);
  EXPECT_EQ(GetPixel(mx, my), 0xFE);
}

TEST(Graphics, ClearDeviceMakesEveryPixelZero) {
  OpenMode(2);
  FillRandom(2);
  ClearDevice();
  for (int16_t y = 0; y <= GetMaxY(); ++y)
    for (int16_t x = 0; x <= GetMaxX(); ++x) ASSERT_EQ(GetPixel(x, y), 0) << x << "," << y;
}

TEST(Graphics, ExclusiveOrRectanglesDrawnTwiceRestoreTheSurface) {
  OpenMode(0);
  struct Case {
    uint16_t style;
    int16_t x1, y1, x2, y2;
  } cases[] = {
      {0, 10, 10, 100, 80},   {1, 10, 10, 100, 80},  {1, 100, 80, 10, 10},  // corners given either way
      {1, -20, -5, 300, 190}, {1, 50, 50, 50, 90},   {0, 5, 7, 200, 7},     // off the edges, degenerate
      {1, 3, 3, 3, 3},        {0, 30, 30, 31, 31},
  };
  for (const Case& c : cases) {
    FillRandom(3);
    std::vector<uint8_t> before = SurfaceCopy();
    SetColor(0xB7);
    SetLineStyle(c.style, 0, 1);
    SetWriteMode(1);
    Rectangle(c.x1, c.y1, c.x2, c.y2);
    EXPECT_NE(SurfaceCopy(), before) << c.x1 << "," << c.y1;
    Rectangle(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(SurfaceCopy(), before) << c.x1 << "," << c.y1;
  }
}

TEST(Graphics, ASolidExclusiveOrOutlineShowsEveryPixelOnceCornersIncluded) {
  OpenMode(0);
  SetColor(15);
  SetWriteMode(1);
  Rectangle(20, 30, 60, 50);
  for (int16_t x = 15; x <= 65; ++x)
    for (int16_t y = 25; y <= 55; ++y) {
      bool onOutline = ((x == 20 || x == 60) && y >= 30 && y <= 50) || ((y == 30 || y == 50) && x >= 20 && x <= 60);
      ASSERT_EQ(GetPixel(x, y), onOutline ? 15 : 0) << x << "," << y;
    }
}

TEST(Graphics, TheDottedStyleRepeatsTwoOnTwoOffRestartingOnEverySide) {
  OpenMode(0);
  SetColor(4);
  SetLineStyle(1, 0, 1);
  Rectangle(10, 20, 45, 60);
  // Pattern CCCCh, one bit a pixel from the start of each side: on, on, off, off, ...
  // A corner is set when either side through it sets it.
  auto dotted = [](int i) { return i % 4 < 2; };
  for (int16_t y = 15; y <= 65; ++y)
    for (int16_t x = 5; x <= 50; ++x) {
      bool on = ((y == 20 || y == 60) && x >= 10 && x <= 45 && dotted(x - 10)) ||
                ((x == 10 || x == 45) && y >= 20 && y <= 60 && dotted(y - 20));
      ASSERT_EQ(GetPixel(x, y), on ? 4 : 0) << x << "," << y;
    }
  EXPECT_EQ(GetPixel(45, 20), 4);  // the right side's first dot, though the top line's is off
  // A user pattern (style 4) takes the caller's bits; the solid style sets every pixel.
  ClearDevice();
  SetLineStyle(4, 0x8000, 1);
  Rectangle(0, 0, 40, 0);
  EXPECT_EQ(GetPixel(0, 0), 4);
  EXPECT_EQ(GetPixel(1, 0), 0);
  EXPECT_EQ(GetPixel(16, 0), 4);
  EXPECT_EQ(GetPixel(32, 0), 4);
}

TEST(Graphics, WriteModesOtherThanExclusiveOrDrawLinesByCopying) {
  OpenMode(0);
  for (int16_t mode : {0, 136}) {
    FillRandom(4);
    SetColor(9);
    SetWriteMode(mode);
    Rectangle(5, 5, 30, 30);
    Rectangle(5, 5, 30, 30);
    EXPECT_EQ(GetPixel(5, 5), 9) << mode;
    EXPECT_EQ(GetPixel(30, 17), 9) << mode;
  }
}

SurfaceImage Image(int w, int h, uint8_t seed) {
  SurfaceImage img = {static_cast<uint8_t>((w - 1) & 0xFF), static_cast<uint8_t>((w - 1) >> 8),
                      static_cast<uint8_t>((h - 1) & 0xFF), static_cast<uint8_t>((h - 1) >> 8)};
  for (int i = 0; i < w * h; ++i) img.push_back(static_cast<uint8_t>(seed + i * 7));
  return img;
}

TEST(Graphics, PutImageCopiesAndExclusiveOrTwiceRestores) {
  OpenMode(0);
  SurfaceImage img = Image(10, 10, 1);
  PutImage(100, 50, img, 0);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) ASSERT_EQ(GetPixel(static_cast<int16_t>(100 + x), static_cast<int16_t>(50 + y)), img[4 + y * 10 + x]);
  // Exclusive-or, also across every edge of the surface.
  const int16_t places[][2] = {{40, 40}, {-5, -5}, {315, 195}, {-9, 100}, {318, -3}};
  for (const auto& at : places) {
    FillRandom(5);
    std::vector<uint8_t> before = SurfaceCopy();
    PutImage(at[0], at[1], img, 1);
    EXPECT_NE(SurfaceCopy(), before);
    PutImage(at[0], at[1], img, 1);
    EXPECT_EQ(SurfaceCopy(), before) << at[0] << "," << at[1];
  }
}

TEST(Graphics, PutImageDrawsOnlyTheBytesAShortImageHas) {
  OpenMode(0);
  SurfaceImage img = Image(4, 3, 1);
  img.resize(4 + 5);  // the header promises 12 pixels, 5 are there
  PutImage(0, 0, img, 0);
  EXPECT_EQ(GetPixel(0, 1), img[4 + 4]);
  EXPECT_EQ(GetPixel(1, 1), 0);
  PutImage(0, 0, SurfaceImage{1, 0}, 0);  // not even a header
  SurfaceImage huge = {0xFF, 0xFF, 0xFF, 0xFF, 42};
  PutImage(319, 199, huge, 0);
  EXPECT_EQ(GetPixel(319, 199), 42);
}

TEST(Graphics, PutImageCombinesEachPixelOnTheSurfaceAndNothingElse) {
  OpenMode(0);
  SurfaceImage shortImage = Image(7, 5, 3);
  shortImage.resize(4 + 7 * 2 + 3);  // two rows and three pixels of the third
  const struct {
    SurfaceImage image;
    int16_t x, y;
  } cases[] = {{Image(7, 5, 3), 40, 40},   {Image(7, 5, 3), -3, -2},  {Image(7, 5, 3), 316, 197},
               {Image(7, 5, 3), -8, 10},    {Image(7, 5, 3), 10, 200}, {shortImage, 315, -1},
               {Image(400, 2, 9), -30, 100}};
  for (uint16_t operation = 0; operation <= 4; ++operation)
    for (const auto& c : cases) {
      FillRandom(11);
      std::vector<uint8_t> expected = SurfaceCopy();
      const int w = (c.image[0] | c.image[1] << 8) + 1, h = (c.image[2] | c.image[3] << 8) + 1;
      for (int i = 0; i < w * h && 4 + static_cast<size_t>(i) < c.image.size(); ++i) {
        const int px = c.x + i % w, py = c.y + i / w;
        if (px < 0 || py < 0 || px >= 320 || py >= 200) continue;
        uint8_t& p = expected[py * 320 + px];
        const uint8_t s = c.image[4 + i];
        p = operation == 1 ? p ^ s : operation == 2 ? p | s : operation == 3 ? p & s
            : operation == 4 ? static_cast<uint8_t>(~s) : s;
      }
      PutImage(c.x, c.y, c.image, operation);
      EXPECT_EQ(SurfaceCopy(), expected) << "operation " << operation << " at " << c.x << "," << c.y;
    }
}

TEST(Graphics, OutTextXYDrawsTheSetPixelsOfThe8x8FontOverTheImage) {
  OpenMode(0);
  for (int16_t mode : {0, 1, 136}) {
    for (int i = 0; i < 320 * 200; ++i) platform::Surface()[i] = 5;
    SetColor(14);
    SetWriteMode(mode);
    OutTextXY(1, 9, "Az");
    int set = 0;
    for (int ch = 0; ch < 2; ++ch) {
      const uint8_t* glyph = platform::Glyph8x8(static_cast<uint8_t>("Az"[ch]));
      for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col) {
          bool on = (glyph[row] >> (7 - col)) & 1;
          set += on;
          ASSERT_EQ(GetPixel(static_cast<int16_t>(1 + ch * 8 + col), static_cast<int16_t>(9 + row)), on ? 14 : 5)
              << "mode " << mode << " char " << ch << " " << col << "," << row;
        }
    }
    EXPECT_GT(set, 10);
  }
  // Text running off the surface: its pixels on the surface are drawn, nothing else changes
  // (and nothing is written off the surface).
  SetWriteMode(0);
  const std::vector<uint8_t> before(platform::Surface(), platform::Surface() + 320 * 200);
  std::vector<uint8_t> want = before;
  const struct {
    int x, y;
    const char* text;
  } clipped[] = {{-4, 196, "clipped at both edges"}, {300, -3, "xyz"}};
  for (const auto& c : clipped) {
    OutTextXY(static_cast<int16_t>(c.x), static_cast<int16_t>(c.y), c.text);
    for (int ch = 0; c.text[ch]; ++ch) {
      const uint8_t* glyph = platform::Glyph8x8(static_cast<uint8_t>(c.text[ch]));
      for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col) {
          const int x = c.x + ch * 8 + col, y = c.y + row;
          if (x >= 0 && x < 320 && y >= 0 && y < 200 && ((glyph[row] >> (7 - col)) & 1)) want[y * 320 + x] = 14;
        }
    }
  }
  EXPECT_NE(want, before);
  EXPECT_TRUE(std::equal(want.begin(), want.end(), platform::Surface()));
}

}  // namespace
