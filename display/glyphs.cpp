#include "display/glyphs.h"

#include "platform/bios_data.h"
#include "platform/video.h"

namespace display {

uint16_t CharHeight = 16;

uint16_t CharHeightFromBios(uint8_t rowsMinusOne, uint8_t height) {
  if (rowsMinusOne == 0) return 8;
  if (rowsMinusOne == 42 || rowsMinusOne == 49) return 13;  // 43 or 50 rows
  return height;
}

void DetectCharHeight() {
  CharHeight = CharHeightFromBios(platform::BiosDataByte(0x84), platform::BiosDataByte(0x85));
}

uint8_t GlyphRowByte(const std::string& row) {
  uint8_t byte = 0;
  for (size_t j = 0; j < 8 && j < row.size(); ++j)
    if (row[j] == '1') byte |= static_cast<uint8_t>(0x80 >> j);
  return byte;
}

void LoadGlyph(uint8_t code, const GlyphPattern& pattern) {
  // The bottom CharHeight rows of the pattern fill the cell from its top; the rest of the
  // code's slot stays as it is.
  const int height = CharHeight > 16 ? 16 : CharHeight;
  uint8_t* slot = platform::FontMemory() + code * platform::kFontSlotBytes;
  for (int k = 0; k < height; ++k) slot[k] = GlyphRowByte(pattern[16 - height + k]);
}

}  // namespace display
