// SIGINT and SIGTERM end the program as a user break, through the exit handlers.
#include <gtest/gtest.h>

#include <csignal>

#include "platform/break_signals.h"
#include "platform/runtime.h"
#include "platform/timing.h"
#include "support/headless.h"

namespace {

int handlerRuns = 0;
void CountingHandler() { ++handlerRuns; }

class BreakSignals : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    testing_support::StartHeadless("wait 100000\n");
    platform::InstallBreakSignals();
  }
  void TearDown() override {
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    platform::ResetRuntime();
  }
};

TEST_P(BreakSignals, TheNextWaitEndsTheProgramAsAUserBreakThroughTheExitHandlers) {
  handlerRuns = 0;
  platform::InstallExitHandler(CountingHandler);
  std::raise(GetParam());
  EXPECT_TRUE(platform::UserBreakPending());
  int code = -1;
  try {
    platform::Idle();
    ADD_FAILURE() << "the wait went on after the signal";
  } catch (const platform::ProgramEnd& end) {
    code = platform::Terminate(end.code, 0, {});
  }
  EXPECT_EQ(code, platform::kUserBreakCode);
  EXPECT_EQ(handlerRuns, 1);
  EXPECT_FALSE(platform::UserBreakPending());
}

TEST_P(BreakSignals, ASecondSignalBeforeTheFirstIsTakenEndsTheProcessAtOnce) {
  const int sig = GetParam();
  EXPECT_EXIT(
      {
        std::raise(sig);
        std::raise(sig);  // no wait or poll in between: a computation that does not look up
        std::_Exit(0);
      },
      ::testing::KilledBySignal(sig), "");
}

TEST_P(BreakSignals, ASignalAfterTheFirstWasTakenIsABreakAgain) {
  std::raise(GetParam());
  EXPECT_THROW(platform::Idle(), platform::ProgramEnd);
  std::raise(GetParam());  // an exit handler that waits for a key is stopped the same way
  EXPECT_TRUE(platform::UserBreakPending());
  EXPECT_THROW(platform::Idle(), platform::ProgramEnd);
}

INSTANTIATE_TEST_SUITE_P(IntAndTerm, BreakSignals, ::testing::Values(SIGINT, SIGTERM),
                         [](const auto& info) { return info.param == SIGINT ? "SIGINT" : "SIGTERM"; });

}  // namespace
