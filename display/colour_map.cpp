#include "display/colour_map.h"

#include <filesystem>
#include <fstream>

#include "platform/runtime.h"

namespace display {

namespace {

constexpr int kEndOfFile = -1;
constexpr char kCtrlZ = 26;

bool IsFile(const std::string& name) {
  std::error_code ec;
  return !name.empty() && std::filesystem::is_regular_file(name, ec);
}

// A text file read byte by byte: byte 26 or the real end end it, and nothing is read
// beyond either.
class MapReader {
 public:
  explicit MapReader(std::ifstream& in) : in_(in) {}

  int Peek() {
    if (ended_) return kEndOfFile;
    int c = in_.peek();
    if (c == std::char_traits<char>::eof() || c == kCtrlZ) {
      ended_ = true;
      return kEndOfFile;
    }
    return c;
  }
  void Next() {
    if (Peek() != kEndOfFile) in_.get();
  }
  int line() const { return line_; }

  // Blanks, tabs and line ends before a number.
  void SkipSpace() {
    for (int c = Peek(); c == ' ' || c == '\t' || c == '\r' || c == '\n'; c = Peek()) {
      if (c == '\r') ++line_;
      Next();
    }
  }

  // Up to and including the next carriage return, and a line feed right after it; a line
  // feed alone does not end a line.
  void SkipRestOfLine() {
    for (int c = Peek(); c != kEndOfFile; c = Peek()) {
      Next();
      if (c == '\r') {
        ++line_;
        if (Peek() == '\n') Next();
        return;
      }
    }
  }

  // An optionally signed decimal integer, clamped to 0..255; 0 at the end of the file.
  // Returns false when the text there is not an integer.
  bool ReadValue(int& value) {
    value = 0;
    SkipSpace();
    if (Peek() == kEndOfFile) return true;
    bool negative = false, digits = false, bad = false;
    long magnitude = 0;
    int c = Peek();
    if (c == '+' || c == '-') {
      negative = c == '-';
      Next();
    }
    for (c = Peek(); c != kEndOfFile && c != ' ' && c != '\t' && c != '\r' && c != '\n'; c = Peek()) {
      if (c >= '0' && c <= '9') {
        digits = true;
        if (magnitude < 1000) magnitude = magnitude * 10 + (c - '0');
      } else {
        bad = true;
      }
      Next();
    }
    if (bad || !digits) return false;
    value = negative ? 0 : static_cast<int>(magnitude > 255 ? 255 : magnitude);
    return true;
  }

 private:
  std::ifstream& in_;
  bool ended_ = false;
  int line_ = 1;
};

}  // namespace

void LoadColourMap(const std::string& fileName, Palette& palette) {
  std::string name = IsFile(fileName) ? fileName : "default.map";
  std::ifstream in;
  if (IsFile(name)) in.open(name, std::ios::binary);
  if (!in.is_open()) {
    platform::RunError(platform::kFileNotFound, "display.colourmap.open",
                       "colour map '" + name + "' not found or not readable");
  }
  MapReader reader(in);
  for (int k = 0; k < 256; ++k) {
    int line = 0;
    bool ok = true;
    for (int c = 0; c < 3; ++c) {
      int value = 0;
      if (!reader.ReadValue(value) && ok) {
        ok = false;
        line = reader.line();
      }
      palette[3 * k + c] = static_cast<uint8_t>(value >> 2);
    }
    reader.SkipRestOfLine();
    if (!ok) {
      platform::RunError(platform::kInvalidNumericFormat, "display.colourmap.read",
                         "colour map '" + name + "': not a number on line " + std::to_string(line));
    }
  }
}

}  // namespace display
