// The shipped pictures are exactly what the picture tool makes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "support/headless.h"

namespace {

using namespace testing_support;

TEST(Pictures, TheToolRegeneratesEveryShippedPictureByteForByte) {
  TempFolder dir;
  std::string command = std::string(VORTAMELLE_MAKE_PICTURES) + " " + dir.path();
  ASSERT_EQ(std::system(command.c_str()), 0);
  int compared = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    std::string name = entry.path().filename().string();
    std::string shipped = std::string(VORTAMELLE_SOURCE_DIR) + "/data/" + name;
    ASSERT_TRUE(std::filesystem::exists(shipped)) << name << " is made but not shipped";
    EXPECT_TRUE(ReadFile(shipped) == ReadFile(entry.path().string())) << name << " differs";
    ++compared;
  }
  EXPECT_GE(compared, 6);
}

}  // namespace
