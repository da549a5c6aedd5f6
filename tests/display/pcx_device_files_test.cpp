// A picture name can point anywhere: a named pipe is refused instead of waited on.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "display/pcx.h"
#include "support/headless.h"

namespace {

using namespace testing_support;

TEST(PcxSpecialFiles, ANamedPipeIsRefusedWithTheErrorLine) {
  TempFolder dir;
  const std::string fifo = dir.file("picture.pcx");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  StartHeadless();
  EXPECT_EXIT(
      {
        alarm(10);  // an open that waits for a writer is ended by the alarm
        const bool opened = display::PcxOpen(fifo);
        _exit(!opened && TextRow(1).rfind("Error loading PCX file", 0) == 0 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
