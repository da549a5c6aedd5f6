#include "platform/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <thread>
#include <vector>

#include "platform/frame.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"
#include "platform/pc_keys.h"
#include "platform/runtime.h"
#include "platform/video.h"

namespace platform {
namespace {

constexpr uint64_t kPumpIntervalMs = 4;
constexpr int kLogicalWidth = 1280, kLogicalHeight = 960;  // the 4:3 picture the window shows
constexpr double kFrameMs = 1000.0 / kRetraceHz;
// A computation that polls is shown at most once per retrace, and only so often that
// showing takes no more than 1/kPresentBudget of its time (a slow renderer, such as a
// software one, shows a render less often instead of slowing it down).
constexpr double kPresentBudget = 25.0;

// PC scan code of a host key (US layout), 0 when the PC keyboard has no such key.
uint8_t PcScanOf(SDL_Scancode sc) {
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) {
    static const uint8_t kLetters[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                         0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                         0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
    return kLetters[sc - SDL_SCANCODE_A];
  }
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_0) return static_cast<uint8_t>(0x02 + (sc - SDL_SCANCODE_1));
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F10) return static_cast<uint8_t>(0x3B + (sc - SDL_SCANCODE_F1));
  switch (sc) {
    case SDL_SCANCODE_RETURN: case SDL_SCANCODE_KP_ENTER: return 0x1C;
    case SDL_SCANCODE_ESCAPE: return 0x01;
    case SDL_SCANCODE_BACKSPACE: return 0x0E;
    case SDL_SCANCODE_TAB: return 0x0F;
    case SDL_SCANCODE_SPACE: return 0x39;
    case SDL_SCANCODE_MINUS: case SDL_SCANCODE_KP_MINUS: return 0x0C;
    case SDL_SCANCODE_EQUALS: return 0x0D;
    case SDL_SCANCODE_KP_PLUS: return 0x0D;  // typed as "+" below
    case SDL_SCANCODE_LEFTBRACKET: return 0x1A;
    case SDL_SCANCODE_RIGHTBRACKET: return 0x1B;
    case SDL_SCANCODE_BACKSLASH: return 0x2B;
    case SDL_SCANCODE_SEMICOLON: return 0x27;
    case SDL_SCANCODE_APOSTROPHE: return 0x28;
    case SDL_SCANCODE_GRAVE: return 0x29;
    case SDL_SCANCODE_COMMA: return 0x33;
    case SDL_SCANCODE_PERIOD: case SDL_SCANCODE_KP_PERIOD: return 0x34;
    case SDL_SCANCODE_SLASH: case SDL_SCANCODE_KP_DIVIDE: return 0x35;
    case SDL_SCANCODE_KP_MULTIPLY: return 0x37;
    case SDL_SCANCODE_F11: return 0x57;
    case SDL_SCANCODE_F12: return 0x58;
    case SDL_SCANCODE_HOME: return 0x47;
    case SDL_SCANCODE_UP: return 0x48;
    case SDL_SCANCODE_PAGEUP: return 0x49;
    case SDL_SCANCODE_LEFT: return 0x4B;
    case SDL_SCANCODE_RIGHT: return 0x4D;
    case SDL_SCANCODE_END: return 0x4F;
    case SDL_SCANCODE_DOWN: return 0x50;
    case SDL_SCANCODE_PAGEDOWN: return 0x51;
    case SDL_SCANCODE_INSERT: return 0x52;
    case SDL_SCANCODE_DELETE: return 0x53;
    case SDL_SCANCODE_KP_1: return 0x4F;
    case SDL_SCANCODE_KP_2: return 0x50;
    case SDL_SCANCODE_KP_3: return 0x51;
    case SDL_SCANCODE_KP_4: return 0x4B;
    case SDL_SCANCODE_KP_6: return 0x4D;
    case SDL_SCANCODE_KP_7: return 0x47;
    case SDL_SCANCODE_KP_8: return 0x48;
    case SDL_SCANCODE_KP_9: return 0x49;
    case SDL_SCANCODE_KP_0: return 0x52;
    default: return 0;
  }
}

// Keypad digits with Num Lock on type their digit.
char KeypadDigit(SDL_Scancode sc) {
  if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9) return static_cast<char>('1' + (sc - SDL_SCANCODE_KP_1));
  if (sc == SDL_SCANCODE_KP_0) return '0';
  return 0;
}

class SdlBackend final : public Backend {
 public:
  bool Open(std::string& error) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
      error = SDL_GetError();
      return false;
    }
    int w = 960, h = 720;
    SDL_DisplayMode dm;
    if (SDL_GetDesktopDisplayMode(0, &dm) == 0) {
      h = std::max(400, dm.h * 4 / 5);
      w = h * 4 / 3;
      if (w > dm.w * 9 / 10) { w = dm.w * 9 / 10; h = w * 3 / 4; }
    }
    if (const char* scale = std::getenv("VORTAMELLE_SCALE")) {
      double s = std::atof(scale);
      if (s >= 0.25 && s <= 8) { w = static_cast<int>(640 * s); h = static_cast<int>(480 * s); }
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (const char* fs = std::getenv("VORTAMELLE_FULLSCREEN"); fs && std::strcmp(fs, "0") != 0 && *fs)
      flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow("Vortamelle", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window_) { error = SDL_GetError(); SDL_Quit(); return false; }
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) { error = SDL_GetError(); SDL_DestroyWindow(window_); SDL_Quit(); return false; }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_RenderSetLogicalSize(renderer_, kLogicalWidth, kLogicalHeight);
    SDL_ShowCursor(SDL_DISABLE);
    start_ = std::chrono::steady_clock::now();
    return true;
  }

  ~SdlBackend() override {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
  }

  void PumpEvents() override {
    uint64_t now = Milliseconds();
    if (now - lastPump_ < kPumpIntervalMs && lastPump_ != 0) return;
    lastPump_ = now;
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e);
    SDL_Keymod mod = SDL_GetModState();
    SetShiftState((mod & KMOD_ALT) != 0, (mod & KMOD_CTRL) != 0);
    // Compute loops poll here: keep the picture moving at the display's pace.
    if (now - lastPresent_ >= std::max(kFrameMs, presentCostMs_ * kPresentBudget)) Present();
  }

  void Present() override {
    const auto started = std::chrono::steady_clock::now();
    uint64_t now = Milliseconds();
    lastPresent_ = now;
    bool blinkOn = (now / 467) % 2 == 0;   // attribute blink: 32 frames on, 32 off
    bool cursorOn = (now / 229) % 2 == 0;  // cursor blink: 16 frames on, 16 off
    const Change change = Changed(blinkOn, cursorOn);
    if (change == Change::None) return;
    if (change == Change::Rows && texture_ && texW_ == frame_.width && texH_ == frame_.height) {
      // Only some rows of the graphics surface changed: convert and upload just those.
      for (int y = 0; y < frame_.height;) {
        if (!dirtyRows_[y]) { ++y; continue; }
        int end = y;
        while (end + 1 < frame_.height && dirtyRows_[end + 1]) ++end;
        RenderGraphicsRows(frame_, y, end);
        SDL_Rect rect{0, y, frame_.width, end - y + 1};
        SDL_UpdateTexture(texture_, &rect, &frame_.pixels[static_cast<size_t>(y) * frame_.width], frame_.width * 4);
        y = end + 1;
      }
    } else {
      RenderFrame(frame_, blinkOn, cursorOn);
      if (!texture_ || texW_ != frame_.width || texH_ != frame_.height) {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, frame_.width,
                                     frame_.height);
        texW_ = frame_.width;
        texH_ = frame_.height;
      }
      if (!texture_) return;
      SDL_UpdateTexture(texture_, nullptr, frame_.pixels.data(), frame_.width * 4);
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
    presentCostMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  }

  uint64_t Milliseconds() override {
    return static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_).count());
  }

  DateTime LocalNow() override {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return DateTime{static_cast<uint16_t>(tm.tm_year + 1900), static_cast<uint16_t>(tm.tm_mon + 1),
                    static_cast<uint16_t>(tm.tm_mday), static_cast<uint16_t>(tm.tm_hour),
                    static_cast<uint16_t>(tm.tm_min), static_cast<uint16_t>(std::min(tm.tm_sec, 59))};
  }

  void SleepUntil(uint64_t ms) override {
    uint64_t now = Milliseconds();
    if (ms > now) std::this_thread::sleep_for(std::chrono::milliseconds(ms - now));
  }

  void AtWait(WaitKind) override {}

  uint64_t IdleTarget(uint64_t now) override { return now + 2; }

 private:
  enum class Change { None, Rows, All };

  // What changed since the last picture: nothing, some rows of the graphics surface
  // (marked in dirtyRows_), or anything else, which needs the whole picture.
  Change Changed(bool blinkOn, bool cursorOn) {
    bool changed = !shownOnce_ || VideoMode() != lastMode_;
    auto sync = [&changed](std::vector<uint8_t>& copy, const uint8_t* data, size_t n) {
      if (copy.size() != n || std::memcmp(copy.data(), data, n) != 0) {
        copy.assign(data, data + n);
        changed = true;
      }
    };
    sync(dac_, Dac(), kDacBytes);
    bool rows = false;
    if (InGraphicsMode()) {
      const size_t width = static_cast<size_t>(SurfaceWidth()), height = static_cast<size_t>(SurfaceHeight());
      const uint8_t* surface = Surface();
      if (surface_.size() != width * height) {
        surface_.assign(surface, surface + width * height);
        changed = true;
      } else {
        dirtyRows_.assign(height, 0);
        for (size_t y = 0; y < height; ++y) {
          if (std::memcmp(&surface_[y * width], surface + y * width, width) != 0) {
            std::memcpy(&surface_[y * width], surface + y * width, width);
            dirtyRows_[y] = 1;
            rows = true;
          }
        }
      }
    } else {
      sync(text_, TextMemory(), kTextBytes);
      sync(font_, FontMemory(), 256 * kFontSlotBytes);
      uint8_t cursor[4] = {static_cast<uint8_t>(CursorColumn()), static_cast<uint8_t>(CursorRow()), CursorStart(),
                           CursorEnd()};
      sync(cursor_, cursor, 4);
      // A new blink phase matters only when something on the screen blinks.
      bool phaseChanged = blinkOn != lastBlink_ || cursorOn != lastCursor_;
      if (phaseChanged && !changed) {
        bool blinking = !(CursorStart() & 0x20);
        if (BlinkEnabled())
          for (int i = 1; i < kTextBytes && !blinking; i += 2) blinking = (TextMemory()[i] & 0x80) != 0;
        changed = blinking;
      }
    }
    shownOnce_ = true;
    lastBlink_ = blinkOn;
    lastCursor_ = cursorOn;
    lastMode_ = VideoMode();
    return changed ? Change::All : rows ? Change::Rows : Change::None;
  }

  void Handle(const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT: Halt(0);
      case SDL_KEYDOWN: Key(e.key); break;
      case SDL_MOUSEMOTION: Pointer(e.motion.x, e.motion.y); break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        Pointer(e.button.x, e.button.y);
        uint16_t b = e.button.button == SDL_BUTTON_LEFT ? mousedriver::kLeftButton
                     : e.button.button == SDL_BUTTON_RIGHT ? mousedriver::kRightButton
                     : e.button.button == SDL_BUTTON_MIDDLE ? mousedriver::kMiddleButton : 0;
        if (b) mousedriver::HostButton(b, e.type == SDL_MOUSEBUTTONDOWN);
        break;
      }
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
          shownOnce_ = false;
        break;
      default: break;
    }
  }

  void Pointer(int lx, int ly) {
    // With a logical size set, SDL already reports mouse positions in the logical 4:3
    // picture's coordinates; they map straight onto the driver's range.
    mousedriver::HostMoveToFraction(lx / static_cast<double>(kLogicalWidth),
                                    ly / static_cast<double>(kLogicalHeight));
  }

  void Key(const SDL_KeyboardEvent& k) {
    SDL_Keymod mod = static_cast<SDL_Keymod>(k.keysym.mod);
    Modifiers m{(mod & KMOD_SHIFT) != 0, (mod & KMOD_CTRL) != 0, (mod & KMOD_ALT) != 0};
    SDL_Scancode sc = k.keysym.scancode;
    if ((sc == SDL_SCANCODE_PAUSE || sc == SDL_SCANCODE_SCROLLLOCK) && m.ctrl) {
      RequestUserBreak();
      return;
    }
    if (sc == SDL_SCANCODE_KP_PLUS && !m.alt && !m.ctrl) { Push({'+', 0x4E}); return; }
    if (sc == SDL_SCANCODE_KP_MINUS && !m.alt && !m.ctrl) { Push({'-', 0x4A}); return; }
    if (sc == SDL_SCANCODE_KP_MULTIPLY && !m.alt && !m.ctrl) { Push({'*', 0x37}); return; }
    if (char d = KeypadDigit(sc); d && (mod & KMOD_NUM) && !m.alt && !m.ctrl && !m.shift) {
      static const uint8_t kPadScan[10] = {0x52, 0x4F, 0x50, 0x51, 0x4B, 0x4C, 0x4D, 0x47, 0x48, 0x49};
      Push({static_cast<uint8_t>(d), kPadScan[d - '0']});
      return;
    }
    bool caps = (mod & KMOD_CAPS) != 0;
    uint8_t scan = PcScanOf(sc);
    if (!scan) return;  // no PC equivalent
    if (caps && sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z && !m.ctrl && !m.alt) m.shift = !m.shift;
    if (auto stroke = StrokeForKey(scan, m)) Push(*stroke);
  }

  static void Push(KeyStroke stroke) {
    if (!KeyBufferFull()) PushKeyStroke(stroke);
  }

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int texW_ = 0, texH_ = 0;
  RgbFrame frame_;
  std::chrono::steady_clock::time_point start_;
  uint64_t lastPump_ = 0, lastPresent_ = 0;
  double presentCostMs_ = 0;  // how long the last picture took to show
  bool shownOnce_ = false, lastBlink_ = true, lastCursor_ = true;
  uint16_t lastMode_ = 0;
  std::vector<uint8_t> dac_, surface_, text_, font_, cursor_;
  std::vector<uint8_t> dirtyRows_;  // graphics rows changed since the last picture
};

}  // namespace

std::unique_ptr<Backend> MakeSdlBackend(std::string& error) {
  auto backend = std::make_unique<SdlBackend>();
  if (!backend->Open(error)) return nullptr;
  return backend;
}

}  // namespace platform
