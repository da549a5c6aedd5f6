#pragma once
// Reading back the files of a headless "dump".
#include <cstdint>
#include <string>

namespace testing_support {

// Row (1-based) of a NAME.txt dump, as UTF-8.
std::string DumpTextRow(const std::string& txt, int row);

// A NAME.vga dump: 4000 text bytes, 768 colour-table bytes, mode, width and height, pixels.
class VgaDump {
 public:
  explicit VgaDump(const std::string& path);
  bool Valid() const { return bytes_.size() >= kHeader; }
  int Mode() const { return Word(4768); }
  int Width() const { return Word(4770); }
  int Height() const { return Word(4772); }
  uint8_t Dac(int index) const { return Byte(4000 + static_cast<size_t>(index)); }
  char Char(int column, int row) const { return static_cast<char>(Byte(Cell(column, row))); }
  uint8_t Attr(int column, int row) const { return Byte(Cell(column, row) + 1); }
  std::string Text(int row) const;   // the 80 characters of a row (code page 437)
  std::string Cells(int row) const;  // the 160 bytes of a row
  uint8_t Pixel(int x, int y) const { return Byte(kHeader + static_cast<size_t>(y) * Width() + x); }

 private:
  static constexpr size_t kHeader = 4000 + 768 + 6;
  static size_t Cell(int column, int row) { return static_cast<size_t>(((row - 1) * 80 + column - 1) * 2); }
  uint8_t Byte(size_t at) const { return at < bytes_.size() ? static_cast<uint8_t>(bytes_[at]) : 0; }
  int Word(size_t at) const { return Byte(at) | Byte(at + 1) << 8; }
  std::string bytes_;
};

}  // namespace testing_support
