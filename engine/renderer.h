#pragma once
#include <cstdint>

#include "engine/fractal_view.h"

namespace engine {

// Draws one view progressively onto the surface (Mandelbrot, Julia), or hands a plasma
// view to RenderPlasma. Stops early on a waiting key (read) or a mouse press.
void RenderFractal(FractalKind kind, long double width, long double height, long double left, long double top,
                   long double cRe, long double cIm, int32_t maxX, int32_t maxY, int32_t iterations, bool symmetric);

}  // namespace engine
