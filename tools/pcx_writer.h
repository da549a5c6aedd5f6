#pragma once
// Writes 256-colour PCX pictures (version 5, one plane, run-length encoded, palette trailer).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tools {

struct IndexedPicture {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;              // row after row
  std::array<uint8_t, 768> palette{};       // 8-bit red, green, blue per entry
};

// The file's bytes.
std::vector<uint8_t> EncodePcx(const IndexedPicture& picture);
bool WritePcx(const std::string& path, const IndexedPicture& picture);

}  // namespace tools
