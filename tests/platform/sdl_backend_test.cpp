// The window backend, run on SDL's display-less "dummy" video driver: host events reach
// the virtual PC as a PC would deliver them.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/backend.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"
#include "platform/runtime.h"
#include "platform/sdl_backend.h"
#include "platform/timing.h"
#include "support/headless.h"

namespace {

class WindowBackend : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::StartHeadless();
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("VORTAMELLE_SCALE", "1", 1);  // a 640 x 480 window
    std::string error;
    auto backend = platform::MakeSdlBackend(error);
    unsetenv("VORTAMELLE_SCALE");
    if (!backend) GTEST_SKIP() << "no SDL dummy video driver: " << error;
    platform::InstallBackend(std::move(backend));
  }
  void TearDown() override { platform::StopBackend(); }

  static void Pump() {
    platform::Delay(10);  // a wait takes host events
  }
  static void Key(SDL_Scancode sc, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = sc;
    e.key.keysym.mod = mod;
    e.key.windowID = SDL_GetWindowID(SDL_GetKeyboardFocus());
    SDL_PushEvent(&e);
  }
};

TEST_F(WindowBackend, HostKeysArriveAsBiosStrokes) {
  struct Case {
    SDL_Scancode sc;
    Uint16 mod;
    uint8_t character, scan;
  } cases[] = {{SDL_SCANCODE_A, KMOD_NONE, 'a', 0x1E},   {SDL_SCANCODE_A, KMOD_LSHIFT, 'A', 0x1E},
               {SDL_SCANCODE_DOWN, KMOD_NONE, 0, 0x50},   {SDL_SCANCODE_F10, KMOD_LALT, 0, 0x71},
               {SDL_SCANCODE_TAB, KMOD_LSHIFT, 0, 0x0F},  {SDL_SCANCODE_X, KMOD_LALT, 0, 0x2D},
               {SDL_SCANCODE_RETURN, KMOD_NONE, 13, 0x1C}, {SDL_SCANCODE_RIGHTBRACKET, KMOD_NONE, ']', 0x1B}};
  for (const Case& c : cases) {
    Key(c.sc, c.mod);
    Pump();
    ASSERT_TRUE(platform::KeyStrokeWaiting()) << SDL_GetScancodeName(c.sc);
    platform::KeyStroke k = platform::ReadKeyStroke();
    EXPECT_EQ(k.character, c.character) << SDL_GetScancodeName(c.sc);
    EXPECT_EQ(k.scanCode, c.scan) << SDL_GetScancodeName(c.sc);
  }
  Key(SDL_SCANCODE_APPLICATION);  // no PC equivalent: ignored
  Pump();
  EXPECT_FALSE(platform::KeyStrokeWaiting());
}

TEST_F(WindowBackend, ThePointerMapsOntoTheDriversRange) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.windowID = 1;
  e.motion.x = 320;  // the middle of the 640 x 480 window
  e.motion.y = 240;
  SDL_PushEvent(&e);
  Pump();
  uint16_t x, y, buttons;
  platform::mousedriver::GetState(x, y, buttons);
  EXPECT_NEAR(x, 320, 2);
  EXPECT_NEAR(y, 100, 2);
  e = {};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.windowID = 1;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 639;
  e.button.y = 479;
  SDL_PushEvent(&e);
  Pump();
  platform::mousedriver::GetState(x, y, buttons);
  EXPECT_NEAR(x, 639, 2);
  EXPECT_NEAR(y, 199, 2);
  EXPECT_EQ(buttons, platform::mousedriver::kLeftButton);
}

TEST_F(WindowBackend, ClosingTheWindowEndsTheProgramNormally) {
  SDL_Event e{};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
  try {
    Pump();
    FAIL() << "the program went on";
  } catch (const platform::ProgramEnd& end) {
    EXPECT_EQ(end.code, 0);
  }
}

TEST_F(WindowBackend, CtrlPauseIsAUserBreak) {
  Key(SDL_SCANCODE_PAUSE, KMOD_LCTRL);
  try {
    Pump();
    FAIL() << "the program went on";
  } catch (const platform::ProgramEnd& end) {
    EXPECT_EQ(end.code, platform::kUserBreakCode);
  }
}

}  // namespace
