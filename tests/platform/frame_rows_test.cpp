// Converting only the changed rows of a graphics frame gives the same picture as
// converting the whole surface again.
#include <gtest/gtest.h>

#include "platform/frame.h"
#include "platform/video.h"
#include "support/headless.h"

namespace {

TEST(FrameRows, PartialConversionMatchesAFullOne) {
  testing_support::StartHeadless();
  ASSERT_TRUE(platform::SetVideoMode(platform::kMode320x200));
  uint8_t* s = platform::Surface();
  for (int i = 0; i < 320 * 200; ++i) s[i] = static_cast<uint8_t>(i * 7);
  platform::RgbFrame partial;
  platform::RenderFrame(partial, true, true);
  for (int x = 0; x < 320; ++x) {
    s[17 * 320 + x] = static_cast<uint8_t>(x);
    s[18 * 320 + x] = 3;
    s[199 * 320 + x] = 200;
  }
  platform::RenderGraphicsRows(partial, 17, 18);
  platform::RenderGraphicsRows(partial, 199, 199);
  platform::RgbFrame full;
  platform::RenderFrame(full, true, true);
  EXPECT_EQ(partial.pixels, full.pixels);
  // The rows left out keep what they showed.
  s[5 * 320] = 1;
  platform::RenderGraphicsRows(partial, 6, 6);
  EXPECT_EQ(partial.pixels[5 * 320], full.pixels[5 * 320]);
}

}  // namespace
