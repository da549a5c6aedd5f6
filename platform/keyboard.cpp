#include "platform/keyboard.h"

#include <deque>

#include "platform/backend.h"
#include "platform/runtime.h"

namespace platform {
namespace {

constexpr size_t kBufferCapacity = 16;  // typed keys the BIOS buffer holds

struct KeyboardState {
  std::deque<KeyStroke> buffer;
  bool alt = false, ctrl = false;
};

KeyboardState& State() {
  static KeyboardState state;
  return state;
}

}  // namespace

bool KeyStrokeWaiting() {
  CheckUserBreak();
  if (HasBackend()) {
    Backend& b = CurrentBackend();
    b.AtInputCheck();
    b.PumpEvents();
  }
  return !State().buffer.empty();
}

KeyStroke ReadKeyStroke() {
  while (State().buffer.empty()) {
    CheckUserBreak();
    if (!HasBackend()) return KeyStroke{0x1B, 0x01};
    Backend& b = CurrentBackend();
    b.AtInputCheck();
    b.PumpEvents();
    if (!State().buffer.empty()) break;
    b.AtWait(WaitKind::KeyRead);
    if (!State().buffer.empty()) break;
    b.Present();
    b.SleepUntil(b.IdleTarget(b.Milliseconds()));
  }
  KeyStroke k = State().buffer.front();
  State().buffer.pop_front();
  return k;
}

bool AltHeld() {
  if (HasBackend()) CurrentBackend().PumpEvents();
  return State().alt;
}

bool CtrlHeld() {
  if (HasBackend()) CurrentBackend().PumpEvents();
  return State().ctrl;
}

void PushKeyStroke(KeyStroke stroke) { State().buffer.push_back(stroke); }
bool KeyBufferFull() { return State().buffer.size() >= kBufferCapacity; }

void SetShiftState(bool alt, bool ctrl) {
  State().alt = alt;
  State().ctrl = ctrl;
}

bool KeyBufferEmpty() { return State().buffer.empty(); }
void ClearKeyBuffer() { State().buffer.clear(); }

}  // namespace platform
