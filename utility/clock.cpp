#include "utility/clock.h"

#include "platform/timing.h"

namespace utility {

namespace {

int32_t SecondOfDay(int32_t hour, int32_t minute, int32_t second) { return (hour * 60 + minute) * 60 + second; }

}  // namespace

void GetPackedNow(uint32_t& packed) {
  platform::DateTime now = platform::LocalNow();
  uint32_t date = (static_cast<uint32_t>(now.year - 1980) & 0x7F) << 9 | (now.month & 0x0F) << 5 | (now.day & 0x1F);
  uint32_t time = (now.hour & 0x1F) << 11 | (now.minute & 0x3F) << 5 | ((now.second / 2) & 0x1F);
  packed = date << 16 | time;
}

int32_t DayNumber(int32_t year, int32_t month, int32_t day) {
  // Fliegel and Van Flandern; every quotient truncates towards zero as C++ division does.
  int64_t a = (month - 14) / 12;
  int64_t b = 1461 * (year + 4800 + a) / 4;
  int64_t c = 367 * (month - 2 - 12 * a) / 12;
  int64_t d = 3 * ((year + 4900 + a) / 100) / 4;
  return static_cast<int32_t>(day - 32075 + b + c - d);
}

int32_t ElapsedSeconds(uint32_t packedStart) {
  platform::DateTime now = platform::LocalNow();
  uint32_t date = packedStart >> 16, time = packedStart & 0xFFFF;
  int32_t startYear = static_cast<int32_t>(date >> 9) + 1980;
  int32_t startMonth = static_cast<int32_t>(date >> 5 & 0x0F);
  int32_t startDay = static_cast<int32_t>(date & 0x1F);
  int32_t days = DayNumber(now.year, now.month, now.day) - DayNumber(startYear, startMonth, startDay);
  int32_t startSecond = SecondOfDay(static_cast<int32_t>(time >> 11), static_cast<int32_t>(time >> 5 & 0x3F),
                                    static_cast<int32_t>(time & 0x1F) * 2);
  return days * 86400 + SecondOfDay(now.hour, now.minute, now.second) - startSecond;
}

}  // namespace utility
