// The interactive viewer driven by headless scripts: zoom out, the drag box, leaving
// rules, the pointer, palettes and colour cycling.
#include "interact/viewer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "display/palette.h"
#include "interact/mouse.h"
#include "interact/pointer_shapes.h"
#include "interact/viewer_palettes.h"
#include "platform/keyboard.h"
#include "platform/video.h"
#include "support/headless.h"

namespace {

using testing_support::InFolder;
using testing_support::ReadFile;
using testing_support::StartHeadless;
using testing_support::TempFolder;

// A colour map whose entry k is (k, 0, 0), (0, k, 0), ... as chosen by `channel`.
std::string ColourMap(int channelMask) {
  std::string text;
  for (int k = 0; k < 256; ++k) {
    for (int c = 0; c < 3; ++c) text += std::to_string(channelMask & (1 << c) ? k : 0) + (c < 2 ? " " : "\r\n");
  }
  return text;
}

display::Palette PaletteOf(int channelMask) {
  display::Palette p{};
  for (int k = 0; k < 256; ++k)
    for (int c = 0; c < 3; ++c) p[k * 3 + c] = static_cast<uint8_t>(channelMask & (1 << c) ? k / 4 : 0);
  return p;
}

display::Palette CurrentDac() {
  display::Palette p;
  std::copy(platform::Dac(), platform::Dac() + 768, p.begin());
  return p;
}

const std::string kKeepRunning = "wait 100000\n";

struct Window {
  long double width = 4, height = 3, left = -2.5L, top = 1.5L;
};

class ViewerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::WriteFile(folder.file("default.map"), ColourMap(1));
    testing_support::WriteFile(folder.file("volcano.map"), ColourMap(2));
    testing_support::WriteFile(folder.file("blues.map"), ColourMap(4));
    testing_support::WriteFile(folder.file("redblueg.map"), ColourMap(3));
  }

  // Runs the viewer on a 640 x 480 surface holding a test pattern; checks that the image
  // is left as it was. The script ends with a long wait, so the program is still running
  // when its last action has been carried out.
  void Run(const std::string& script, uint16_t mode = platform::kMode640x480) {
    StartHeadless(script + kKeepRunning, folder.path());
    ASSERT_TRUE(platform::SetVideoMode(mode));
    const int size = platform::SurfaceWidth() * platform::SurfaceHeight();
    for (int i = 0; i < size; ++i) platform::Surface()[i] = static_cast<uint8_t>(i * 7 % 251);
    const std::vector<uint8_t> before(platform::Surface(), platform::Surface() + size);
    interact::RunViewer(static_cast<int16_t>(platform::SurfaceWidth() - 1),
                        static_cast<int16_t>(platform::SurfaceHeight() - 1), w.width, w.height, w.left, w.top, quit);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), platform::Surface())) << "the image was changed";
  }

  TempFolder folder;
  InFolder inFolder{folder.path()};
  Window w;
  bool quit = false;
};

void ExpectWindow(const Window& w, long double width, long double height, long double left, long double top) {
  EXPECT_NEAR(static_cast<double>(w.width), static_cast<double>(width), 1e-12);
  EXPECT_NEAR(static_cast<double>(w.height), static_cast<double>(height), 1e-12);
  EXPECT_NEAR(static_cast<double>(w.left), static_cast<double>(left), 1e-12);
  EXPECT_NEAR(static_cast<double>(w.top), static_cast<double>(top), 1e-12);
}

TEST_F(ViewerTest, BracketZoomsOutTenTimes) {
  Run("key ]\n");
  EXPECT_FALSE(quit);
  ExpectWindow(w, 40, 30, -22.5L, 16.5L);
}

TEST_F(ViewerTest, BackspaceZoomsOutTwentyTimes) {
  Run("key Backspace\n");
  EXPECT_FALSE(quit);
  ExpectWindow(w, 80, 60, -42.5L, 31.5L);
}

TEST_F(ViewerTest, EscapeQAndPageDownLeave) {
  for (const char* script : {"key Esc\n", "key q\n", "key Q\n", "key PgDn\n"}) {
    w = Window{};
    Run(script);
    EXPECT_TRUE(quit) << script;
    ExpectWindow(w, 4, 3, -2.5L, 1.5L);
  }
}

TEST_F(ViewerTest, OtherKeysAreIgnored) {
  Run("key a\nkey F1\nkey Tab\nwait 100\nkey Esc\n");
  EXPECT_TRUE(quit);
  ExpectWindow(w, 4, 3, -2.5L, 1.5L);
}

TEST_F(ViewerTest, RightClickLeaves) {
  Run("wait 50\npress right\nwait 50\nrelease right\n");
  EXPECT_TRUE(quit);
}

TEST_F(ViewerTest, ClickWithoutDragGivesTheSameWindow) {
  Run("wait 50\npress left\nwait 50\nrelease left\n");
  EXPECT_FALSE(quit);
  ExpectWindow(w, 4, 3, -2.5L, 1.5L);
}

TEST_F(ViewerTest, PressAlreadyReleasedWhenTheViewerLooksLeaves) {
  Run("wait 50\npress left\nrelease left\n");
  EXPECT_TRUE(quit);
}

// The box from mouse position (mx1, my1) dragged to mouse x mx2, by the documented mapping.
Window DraggedWindow(int mx1, int my1, int mx2) {
  const long double xFactor = 629 / 632.0L, yFactor = 469 / 192.0L, aspect = 479 / 639.0L;
  const long double x1 = std::lround(mx1 * xFactor), y1 = std::lround(my1 * yFactor);
  const long double x2 = std::lround(mx2 * xFactor);
  const long double y2 = std::lround((x2 - x1) * aspect + y1);
  const Window old;
  Window n;
  n.left = old.left + x1 / (639 / old.width);
  n.top = old.top - y1 / (479 / old.height);
  n.width = std::fabs(old.left + x2 / (639 / old.width) - n.left);
  n.height = std::fabs(old.top - y2 / (479 / old.height) - n.top);
  return n;
}

TEST_F(ViewerTest, DraggedBoxZoomsIn) {
  Run("mouse 100 50\nwait 50\npress left\nwait 50\nmouse 400 180\nwait 50\ndump box\nrelease left\n");
  EXPECT_FALSE(quit);
  const Window want = DraggedWindow(100, 50, 400);
  ExpectWindow(w, want.width, want.height, want.left, want.top);
  EXPECT_NEAR(static_cast<double>(w.height / w.width), 479.0 / 639.0, 0.01);  // the screen's shape

  // While the button was held the box was on the screen: changed pixels lie only on the
  // outline from the first corner (100, 122) to (398, y2), and there are some.
  const int x1 = 100, y1 = 122, x2 = 398, y2 = static_cast<int>(std::lround((x2 - x1) * (479 / 639.0L) + y1));
  const std::string vga = ReadFile(folder.file("box.vga"));
  ASSERT_EQ(vga.size(), 4000u + 768 + 6 + 640 * 480);
  const uint8_t* pixels = reinterpret_cast<const uint8_t*>(vga.data()) + 4000 + 768 + 6;
  int changed = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      const int at = y * 640 + x;
      if (pixels[at] == static_cast<uint8_t>(at * 7 % 251)) continue;
      ++changed;
      const bool onOutline = ((x == x1 || x == x2) && y >= y1 && y <= y2) || ((y == y1 || y == y2) && x >= x1 && x <= x2);
      ASSERT_TRUE(onOutline) << x << "," << y;
    }
  EXPECT_GT(changed, (x2 - x1 + y2 - y1) / 2);  // dotted: about every other pixel
}

TEST_F(ViewerTest, BoxDraggedLeftStillZoomsFromTheFirstCorner) {
  Run("mouse 400 50\nwait 50\npress left\nwait 50\nmouse 100 50\nwait 50\nrelease left\n");
  EXPECT_FALSE(quit);
  const Window want = DraggedWindow(400, 50, 100);
  ExpectWindow(w, want.width, want.height, want.left, want.top);
}

TEST_F(ViewerTest, VerticalDragAloneDoesNotZoom) {
  Run("mouse 300 20\nwait 50\npress left\nwait 50\nmouse 300 190\nwait 50\nrelease left\n");
  EXPECT_FALSE(quit);
  ExpectWindow(w, 4, 3, -2.5L, 1.5L);
}

TEST_F(ViewerTest, PointerIsDrawnByExclusiveOrAtTheScaledMousePosition) {
  // Dumps are taken inside the 10 ms pause, while the pointer is on the surface.
  Run("mouse 632 192\nwait 50\ndump arrow\nkey Space\nwait 50\ndump face\nkey Esc\n");
  const auto shapes = interact::MakePointerShapes();
  // Mouse (632, 192) puts the pointer's corner at (629, 469): the last fully visible place.
  for (auto [name, shape] : {std::pair{"arrow", 0}, std::pair{"face", 1}}) {
    const std::string vga = ReadFile(folder.file(std::string(name) + ".vga"));
    ASSERT_EQ(vga.size(), 4000u + 768 + 6 + 640 * 480) << name;
    const uint8_t* pixels = reinterpret_cast<const uint8_t*>(vga.data()) + 4000 + 768 + 6;
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 10; ++x) {
        const int at = (469 + y) * 640 + 629 + x;
        const uint8_t pattern = static_cast<uint8_t>(at * 7 % 251);
        ASSERT_EQ(pixels[at], pattern ^ shapes[shape][4 + y * 10 + x]) << name << " " << x << "," << y;
      }
  }
}

TEST_F(ViewerTest, PointerShapesAsDrawn) {
  const auto shapes = interact::MakePointerShapes();
  const char* arrowTop = "XXXXX.....";
  const char* faceRow3 = "XXX.XX.XXX";
  const char* umbrellaRow4 = "XXXXXXXXXX";
  for (auto& s : shapes) {
    ASSERT_EQ(s.size(), 104u);
    EXPECT_EQ(s[0], 9);
    EXPECT_EQ(s[1], 0);
    EXPECT_EQ(s[2], 9);
    EXPECT_EQ(s[3], 0);
  }
  for (int x = 0; x < 10; ++x) {
    EXPECT_EQ(shapes[0][4 + x], arrowTop[x] == 'X' ? 32 : 0);
    EXPECT_EQ(shapes[1][4 + 30 + x], faceRow3[x] == 'X' ? 32 : 0);
    EXPECT_EQ(shapes[2][4 + 40 + x], umbrellaRow4[x] == 'X' ? 32 : 0);
  }
  EXPECT_EQ(shapes[0][4], 32);  // the arrow's tip is the top-left pixel
}

TEST_F(ViewerTest, EntryLeavesTheColourTableAloneAndEnterSwitchesMaps) {
  StartHeadless(kKeepRunning, folder.path());
  ASSERT_TRUE(platform::SetVideoMode(platform::kMode640x480));
  const display::Palette atStart = CurrentDac();
  Run("key Esc\n");
  EXPECT_EQ(CurrentDac(), atStart);
  Run("key Enter\nwait 50\nkey Esc\n");
  EXPECT_EQ(CurrentDac(), PaletteOf(2));  // volcano first
}

TEST_F(ViewerTest, NextColourMapCyclesThroughTheFiveSlots) {
  StartHeadless(kKeepRunning, folder.path());
  ASSERT_TRUE(platform::SetVideoMode(platform::kMode640x480));
  interact::ViewerPalettes p;
  interact::LoadViewerPalettes(p);
  EXPECT_EQ(p.mapIndex, 0);
  interact::NextColourMap(p);
  EXPECT_EQ(CurrentDac(), PaletteOf(2));
  interact::NextColourMap(p);
  EXPECT_EQ(CurrentDac(), PaletteOf(4));
  interact::NextColourMap(p);
  EXPECT_EQ(CurrentDac(), PaletteOf(3));
  interact::NextColourMap(p);
  const display::Palette random = CurrentDac();
  EXPECT_EQ(random, p.palettes[4]);
  EXPECT_EQ(random[0] + random[1] + random[2], 0);
  for (int i = 3; i < 768; ++i) ASSERT_TRUE(random[i] >= 1 && random[i] <= 63);
  interact::NextColourMap(p);
  EXPECT_EQ(CurrentDac(), PaletteOf(1));
}

TEST_F(ViewerTest, CyclingDelayStepsAndStops) {
  struct Case { const char* keys; int16_t delay; int mapIndex; };
  const Case cases[] = {
      {"+++++++x", 0, 0},  // six steps reach 0, the seventh stays there
      {"---x", 80, 0},
      {"+=-x", 40, 0},
      {"+\r\r-x", 50, 2},
  };
  for (const Case& c : cases) {
    StartHeadless(kKeepRunning, folder.path());
    ASSERT_TRUE(platform::SetVideoMode(platform::kMode640x480));
    interact::ViewerPalettes p;
    interact::LoadViewerPalettes(p);
    display::SetPalette(p.palettes[0]);
    for (const char* k = c.keys; *k; ++k) platform::PushKeyStroke({static_cast<uint8_t>(*k), 0});
    EXPECT_EQ(interact::CycleColours(p), c.delay) << c.keys;
    EXPECT_EQ(p.mapIndex, c.mapIndex) << c.keys;
    EXPECT_FALSE(platform::KeyStrokeWaiting()) << c.keys;  // the ending key was read
  }
}

TEST_F(ViewerTest, CyclingRotatesTheColoursWhichStayAfterwards) {
  StartHeadless(kKeepRunning, folder.path());
  ASSERT_TRUE(platform::SetVideoMode(platform::kMode640x480));
  const display::Palette start = CurrentDac();  // the viewer starts with the colours it finds
  Run("key c\nwait 1000\nkey x\nwait 50\nkey Esc\n");
  EXPECT_TRUE(quit);
  const display::Palette now = CurrentDac();
  EXPECT_NE(now, start);
  EXPECT_EQ(now[0] + now[1] + now[2], 0);  // entry 0 stays
  // The table is the start table rotated by some number of steps.
  int steps = -1;
  for (int s = 1; s < 255 && steps < 0; ++s) {
    bool same = true;
    for (int k = 1; k < 256 && same; ++k)
      for (int ch = 0; ch < 3; ++ch) same = same && now[k * 3 + ch] == start[((k - 1 + s) % 255 + 1) * 3 + ch];
    if (same) steps = s;
  }
  EXPECT_GT(steps, 0);
}

}  // namespace
