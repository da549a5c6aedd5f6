#pragma once
#include <cstdint>

namespace interact {

// Pointer, zoom box, palettes and colour cycling over a rendered image. Returns a new
// window (width, height, left, top replaced), the same window, or quit.
void RunViewer(int16_t maxX, int16_t maxY, long double& width, long double& height, long double& left,
               long double& top, bool& quit);

}  // namespace interact
