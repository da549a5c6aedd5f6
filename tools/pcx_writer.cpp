#include "tools/pcx_writer.h"

#include <fstream>

namespace tools {

std::vector<uint8_t> EncodePcx(const IndexedPicture& p) {
  std::vector<uint8_t> out(128, 0);
  const int bytesPerLine = p.width + (p.width & 1);  // lines hold an even number of bytes
  auto put16 = [&out](size_t at, int v) {
    out[at] = static_cast<uint8_t>(v & 0xFF);
    out[at + 1] = static_cast<uint8_t>((v >> 8) & 0xFF);
  };
  out[0] = 10;  // manufacturer
  out[1] = 5;   // version 3.0 with a 256-colour palette
  out[2] = 1;   // run-length encoding
  out[3] = 8;   // bits per pixel
  put16(8, p.width - 1);
  put16(10, p.height - 1);
  put16(12, 72);
  put16(14, 72);
  out[65] = 1;  // planes
  put16(66, bytesPerLine);
  put16(68, 1);  // colour palette
  for (int y = 0; y < p.height; ++y) {
    const uint8_t* row = &p.pixels[static_cast<size_t>(y) * p.width];
    int x = 0;
    while (x < bytesPerLine) {
      uint8_t v = x < p.width ? row[x] : 0;
      int run = 1;
      while (x + run < bytesPerLine && run < 63 && (x + run < p.width ? row[x + run] : 0) == v) ++run;
      if (run > 1 || v >= 0xC0) out.push_back(static_cast<uint8_t>(0xC0 | run));
      out.push_back(v);
      x += run;
    }
  }
  out.push_back(12);
  out.insert(out.end(), p.palette.begin(), p.palette.end());
  return out;
}

bool WritePcx(const std::string& path, const IndexedPicture& picture) {
  std::vector<uint8_t> bytes = EncodePcx(picture);
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace tools
