#pragma once
// Custom character shapes in the text mode's font memory.
#include <array>
#include <cstdint>
#include <string>

namespace display {

// 16 rows of eight '0'/'1' characters, top row first; '1' is a set pixel.
using GlyphPattern = std::array<std::string, 16>;

extern uint16_t CharHeight;

void DetectCharHeight();
void LoadGlyph(uint8_t code, const GlyphPattern& pattern);

}  // namespace display
