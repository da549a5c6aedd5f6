// Names in lessons and scripts can point anywhere: only regular files are read as text.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "lessons/text_reader.h"
#include "support/headless.h"

namespace {

using namespace testing_support;

TEST(TextReaderSpecialFiles, DevicesAndFoldersAreNotText) {
  TempFolder dir;
  for (const std::string& name : {std::string("/dev/null"), dir.path()}) {
    lessons::TextReader reader;
    EXPECT_FALSE(reader.Open(name)) << name;
    EXPECT_TRUE(reader.Eof()) << name;
  }
}

TEST(TextReaderSpecialFiles, ANamedPipeIsRefusedWithoutWaitingForAWriter) {
  TempFolder dir;
  const std::string fifo = dir.file("lesson.ftf");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EXIT(
      {
        alarm(10);  // a reader that waits for a writer is ended by the alarm
        lessons::TextReader reader;
        _exit(reader.Open(fifo) ? 1 : 0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
