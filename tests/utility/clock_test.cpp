// The elapsed-time clock: packed DOS date-time, day numbers, seconds across midnight.
#include "utility/clock.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/backend.h"

namespace {

// A clock that says what the test wants it to say.
class SetClock final : public platform::Backend {
 public:
  explicit SetClock(platform::DateTime* now) : now_(now) {}
  void PumpEvents() override {}
  void Present() override {}
  uint64_t Milliseconds() override { return 0; }
  platform::DateTime LocalNow() override { return *now_; }
  void SleepUntil(uint64_t) override {}
  void AtWait(platform::WaitKind) override {}
  uint64_t IdleTarget(uint64_t now) override { return now; }

 private:
  platform::DateTime* now_;
};

class Clock : public ::testing::Test {
 protected:
  void SetUp() override { platform::InstallBackend(std::make_unique<SetClock>(&now)); }
  void TearDown() override { platform::StopBackend(); }
  uint32_t PackedAt(platform::DateTime t) {
    now = t;
    uint32_t packed = 0;
    utility::GetPackedNow(packed);
    return packed;
  }
  platform::DateTime now{2000, 1, 1, 0, 0, 0};
};

TEST_F(Clock, PacksInTheDosDirectoryFormat) {
  // 2023-07-14 13:45:31 -> date (43 << 9 | 7 << 5 | 14), time (13 << 11 | 45 << 5 | 15)
  EXPECT_EQ(PackedAt({2023, 7, 14, 13, 45, 31}), (43u << 9 | 7u << 5 | 14u) << 16 | (13u << 11 | 45u << 5 | 15u));
  EXPECT_EQ(PackedAt({1980, 1, 1, 0, 0, 0}), (1u << 5 | 1u) << 16);
}

TEST_F(Clock, DayNumbersFollowTheCalendar) {
  EXPECT_EQ(utility::DayNumber(2000, 1, 1), 2451545);
  EXPECT_EQ(utility::DayNumber(1999, 12, 31), 2451544);
  EXPECT_EQ(utility::DayNumber(1996, 3, 1) - utility::DayNumber(1996, 2, 29), 1);
  EXPECT_EQ(utility::DayNumber(1900, 3, 1) - utility::DayNumber(1900, 2, 28), 1);  // no 29 February 1900
  EXPECT_EQ(utility::DayNumber(2000, 3, 1) - utility::DayNumber(2000, 2, 28), 2);  // but in 2000
  EXPECT_EQ(utility::DayNumber(1980, 1, 1), 2444240);
  EXPECT_EQ(utility::DayNumber(2107, 12, 31) - utility::DayNumber(1980, 1, 1), 46750);
}

TEST_F(Clock, ElapsedSecondsAcrossSecondsMidnightAndDates) {
  struct Case {
    platform::DateTime start, later;
    int32_t want;
  };
  const Case cases[] = {
      {{2000, 1, 1, 10, 0, 0}, {2000, 1, 1, 10, 0, 0}, 0},
      {{2000, 1, 1, 10, 0, 1}, {2000, 1, 1, 10, 0, 1}, 1},  // start kept at the even second
      {{1999, 12, 31, 23, 59, 58}, {2000, 1, 1, 0, 0, 3}, 5},
      {{1996, 2, 28, 12, 0, 0}, {1996, 3, 1, 12, 0, 0}, 2 * 86400},
      {{2000, 1, 1, 10, 0, 30}, {2000, 1, 1, 10, 0, 0}, -30},  // clock set back
  };
  for (const Case& c : cases) {
    uint32_t start = PackedAt(c.start);
    now = c.later;
    EXPECT_EQ(utility::ElapsedSeconds(start), c.want)
        << c.start.hour << ":" << c.start.minute << ":" << c.start.second << " -> " << c.later.day;
  }
}

}  // namespace
