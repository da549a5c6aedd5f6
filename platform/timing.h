#pragma once
// Time on the virtual PC. Every wait lets the backend take host events and show the
// screen; in the headless backend time is virtual and waits return at once.
#include <cstdint>

namespace platform {

struct DateTime {
  uint16_t year, month, day, hour, minute, second;
};

uint64_t Milliseconds();     // since start
DateTime LocalNow();         // local date and time of day
void Delay(uint32_t ms);     // waits, keeps the screen live
void WaitRetrace();          // waits for the start of the next vertical retrace (70 Hz)
void Idle();                 // the call every polling wait loop makes between its passes

constexpr double kRetraceHz = 70.0;

}  // namespace platform
