#include "engine/row_colours.h"

namespace engine {

int32_t ComputeRowColours(const RowRequest& row, uint16_t* colours, StopTest stop) {
  for (int32_t i = 0; i < row.count; ++i) {
    const int32_t px = row.firstColumn + 2 * i;
    const long double re = row.left + px / row.xScale;
    const uint16_t colour = row.kind == FractalKind::Julia
                                ? EscapeColour(re, row.rowIm, row.cRe, row.cIm, row.iterations, stop)
                                : EscapeColour(0.0L, 0.0L, re, row.rowIm, row.iterations, stop);
    if (colour == kAbandoned) return i;
    colours[i] = colour;
  }
  return row.count;
}

}  // namespace engine
