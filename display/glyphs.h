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

// The cell height for the BIOS's text rows minus one and character height bytes.
uint16_t CharHeightFromBios(uint8_t rowsMinusOne, uint8_t height);
// The font byte of one pattern row: character 1 is bit 7.
uint8_t GlyphRowByte(const std::string& row);

}  // namespace display
