#pragma once
// Reading back the screens that a headless script dumped while the code under test waited.
#include <cstdint>
#include <string>

#include "support/headless.h"

#include "platform/video.h"

namespace utility_tests {

// The 4000 bytes of the text screen now.
inline std::string ScreenBytes() { return std::string(reinterpret_cast<const char*>(platform::TextMemory()), 4000); }

class DumpedScreen {
 public:
  DumpedScreen(const std::string& folder, const std::string& name)
      : text_(testing_support::ReadFile(folder + "/" + name + ".vga").substr(0, 4000)),
        status_(StatusLine(testing_support::ReadFile(folder + "/" + name + ".txt"))) {}

  bool Exists() const { return text_.size() == 4000; }
  char Char(int column, int row) const { return text_.at(Offset(column, row)); }
  unsigned Attr(int column, int row) const { return static_cast<uint8_t>(text_.at(Offset(column, row) + 1)); }
  // Characters of a row, columns first..last.
  std::string Row(int row, int first = 1, int last = 80) const {
    std::string out;
    for (int c = first; c <= last; ++c) out += Char(c, row);
    return out;
  }
  const std::string& Bytes() const { return text_; }
  // "mode M cursor C,R shape S"
  const std::string& Status() const { return status_; }

 private:
  static size_t Offset(int column, int row) { return static_cast<size_t>(((row - 1) * 80 + (column - 1)) * 2); }
  static std::string StatusLine(const std::string& txt) {
    size_t end = txt.find_last_not_of('\n');
    if (end == std::string::npos) return {};
    size_t start = txt.rfind('\n', end);
    return txt.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1) + 1);
  }

  std::string text_;
  std::string status_;
};

}  // namespace utility_tests
