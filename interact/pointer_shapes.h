#pragma once
// The viewer's four 10 x 10 pointer images, drawn by exclusive-or.
#include <array>

#include "display/graphics.h"

namespace interact {

constexpr int kPointerShapes = 4;
// Colour value of a set pixel: exclusive-or flips bit 5 of the colour index under it.
constexpr uint8_t kPointerInk = 32;

// Shape 0 an arrow with its tip at the top-left pixel, 1 a round face, 2 an umbrella,
// 3 a small walking figure.
std::array<display::SurfaceImage, kPointerShapes> MakePointerShapes();

}  // namespace interact
