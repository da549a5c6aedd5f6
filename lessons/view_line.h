#pragma once
// The line that describes one view, shared by example scripts and the debug log.
#include <cstdint>
#include <string>

#include "engine/fractal_view.h"

namespace lessons {

struct ViewLine {
  engine::FractalKind Kind = engine::FractalKind::Mandelbrot;
  long double Left = 0, Top = 0, Right = 0, Bottom = 0, CRe = 0, CIm = 0;
  int32_t Iterations = 0;
};

// The 23-character scientific form: sign position, d.dddddddddddddd, E, sign, four digits.
std::string FormatScientific(long double value);
// "m " + six fields each followed by a blank + the iteration count (no line end).
std::string FormatViewLine(const ViewLine& line);

}  // namespace lessons
