#include "platform/timing.h"

#include <algorithm>

#include "platform/backend.h"
#include "platform/runtime.h"

namespace platform {

uint64_t Milliseconds() { return HasBackend() ? CurrentBackend().Milliseconds() : 0; }

DateTime LocalNow() {
  if (HasBackend()) return CurrentBackend().LocalNow();
  return DateTime{2000, 1, 1, 12, 0, 0};
}

void Delay(uint32_t ms) {
  if (!HasBackend()) return;
  Backend& b = CurrentBackend();
  const uint64_t end = b.Milliseconds() + ms;
  for (;;) {
    CheckUserBreak();
    b.PumpEvents();
    b.AtWait(WaitKind::Delay);
    b.Present();
    uint64_t now = b.Milliseconds();
    if (now >= end) break;
    // Sleep in slices so the window stays live during long delays.
    b.SleepUntil(std::min(end, now + 15));
  }
}

void WaitRetrace() {
  if (!HasBackend()) return;
  Backend& b = CurrentBackend();
  CheckUserBreak();
  b.PumpEvents();
  b.AtWait(WaitKind::Retrace);
  uint64_t now = b.Milliseconds();
  // Retraces start at whole multiples of 1/70 s.
  uint64_t frame = static_cast<uint64_t>(now * kRetraceHz / 1000.0) + 1;
  uint64_t next = static_cast<uint64_t>(frame * 1000.0 / kRetraceHz + 0.999);
  b.SleepUntil(next);
  b.Present();
}

void Idle() {
  if (!HasBackend()) return;
  Backend& b = CurrentBackend();
  CheckUserBreak();
  b.PumpEvents();
  b.AtWait(WaitKind::Idle);
  b.Present();
  b.SleepUntil(b.IdleTarget(b.Milliseconds()));
}

}  // namespace platform
