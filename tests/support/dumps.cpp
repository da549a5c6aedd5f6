#include "support/dumps.h"

#include "support/headless.h"

namespace testing_support {

std::string DumpTextRow(const std::string& txt, int row) {
  size_t pos = 0;
  for (int r = 1; r < row && pos != std::string::npos; ++r) {
    pos = txt.find('\n', pos);
    if (pos != std::string::npos) ++pos;
  }
  if (pos == std::string::npos) return {};
  return txt.substr(pos, txt.find('\n', pos) - pos);
}

VgaDump::VgaDump(const std::string& path) : bytes_(ReadFile(path)) {}

std::string VgaDump::Text(int row) const {
  std::string out;
  for (int c = 1; c <= 80; ++c) out += Char(c, row);
  return out;
}

std::string VgaDump::Cells(int row) const {
  std::string out;
  for (int c = 1; c <= 80; ++c) {
    out += Char(c, row);
    out += static_cast<char>(Attr(c, row));
  }
  return out;
}

}  // namespace testing_support
