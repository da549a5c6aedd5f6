#include "engine/escape_colour.h"

namespace engine {

uint16_t EscapeColour(long double x, long double y, long double cRe, long double cIm, int32_t iterations,
                      StopTest stop) {
  const int64_t limit = int64_t{iterations};
  int64_t n = 1;
  int64_t sincePoll = 0;
  do {
    const long double xNext = (x + y) * (x - y) + cRe;
    const long double yNext = (x * 2.0L) * y + cIm;
    if (xNext * xNext + yNext * yNext > 4.0L) n += limit + 10;
    x = xNext;
    y = yNext;
    ++n;
    if (stop && ++sincePoll == kStopPollIterations) {
      sincePoll = 0;
      if (n <= limit + 1 && stop()) return kAbandoned;
    }
  } while (n <= limit + 1);
  if (n > limit + 10) return static_cast<uint16_t>(((n - (limit - 20)) % 256 + 256) % 256);
  return kInterior;
}

}  // namespace engine
