#pragma once
// The viewer's five colour palettes and colour cycling.
#include <array>
#include <cstdint>

#include "display/palette.h"

namespace interact {

constexpr int kViewerPaletteCount = 5;

struct ViewerPalettes {
  // 0 "default.map", 1 "volcano.map", 2 "blues.map", 3 "redblueg.map", 4 random.
  std::array<display::Palette, kViewerPaletteCount> palettes{};
  int mapIndex = 0;
};

// Loads the four colour maps, makes the random palette, mapIndex 0. The colour table is
// not written.
void LoadViewerPalettes(ViewerPalettes& p);

// Next palette in turn; slot 4 gets a new random palette on every visit. Shows it.
void NextColourMap(ViewerPalettes& p);

// Rotates the colour table until a key other than "+", "=", "-" or Enter is read.
// "+" and "=" make the step delay (50 ms at the start) 10 ms shorter, down to 0; "-" makes
// it 10 ms longer (it stops at 32767); Enter switches to the next palette. Returns the
// delay at the end.
int16_t CycleColours(ViewerPalettes& p);

}  // namespace interact
