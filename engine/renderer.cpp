#include "engine/renderer.h"

#include <vector>

#include "display/graphics.h"
#include "engine/plasma.h"
#include "engine/row_colours.h"
#include "interact/mouse.h"
#include "platform/console.h"

namespace engine {
namespace {

namespace con = platform::console;

// The stop test made at the start of every row: a waiting key is read (one character)
// and thrown away; a mouse press is acknowledged by clearing the flag.
bool StopAtRowStart() {
  if (con::KeyPressed()) {
    con::ReadKey();
    return true;
  }
  if (interact::MouseEvent) {
    interact::MouseEvent = false;
    return true;
  }
  return false;
}

// Asked only inside very long point computations (huge iteration limits), so that such a
// render can still be stopped; nothing is consumed here.
bool StopPending() { return con::KeyPressed() || interact::MouseEvent; }

void Put(int32_t x, int32_t y, uint16_t colour) {
  display::PutPixel(static_cast<int16_t>(x), static_cast<int16_t>(y), colour);
}

void PutBlock(int32_t x, int32_t y, uint16_t colour) {
  Put(x, y, colour);
  Put(x + 1, y, colour);
  Put(x, y + 1, colour);
  Put(x + 1, y + 1, colour);
}

struct Plotter {
  FractalKind kind;
  int32_t maxX, maxY;
  bool symmetric;

  int32_t MirrorX(int32_t px) const { return kind == FractalKind::Julia ? maxX - px : px; }

  void Plot(int32_t px, int32_t py, uint16_t result, bool first) const {
    if (result == kInterior) {
      Put(px, py, 0);
      if (symmetric) Put(MirrorX(px), maxY - py, 0);
      return;
    }
    if (first) PutBlock(px, py, result);
    else Put(px, py, result);
    if (symmetric) {
      if (first) PutBlock(MirrorX(px), maxY - py, result);
      else Put(MirrorX(px), maxY - py, result);
    }
  }
};

}  // namespace

void RenderFractal(FractalKind kind, long double width, long double height, long double left, long double top,
                   long double cRe, long double cIm, int32_t maxX, int32_t maxY, int32_t iterations,
                   bool symmetric) {
  display::ClearDevice();
  if (kind == FractalKind::Plasma) {
    RenderPlasma(static_cast<int16_t>(maxX), static_cast<int16_t>(maxY), cRe);
    return;
  }

  const long double xScale = static_cast<long double>(maxX) / width;
  const long double yScale = static_cast<long double>(maxY) / height;
  const int32_t rows = symmetric ? maxY / 2 : maxY;
  const int32_t lastRow = (rows + 1) / 2;
  const int32_t columns = (maxX + 1) / 2 + 1;
  const Plotter plotter{kind, maxX, maxY, symmetric};
  std::vector<uint16_t> colours(static_cast<size_t>(columns > 0 ? columns : 0));

  // Progressive refinement: (row phase, column phase) of the four passes.
  static constexpr int32_t kPhases[4][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
  for (const auto& phase : kPhases) {
    const bool first = phase[0] == 0 && phase[1] == 0;
    for (int32_t j = 0; j <= lastRow; ++j) {
      if (StopAtRowStart()) return;
      const int32_t py = 2 * j + phase[0];
      RowRequest row;
      row.kind = kind;
      row.left = left;
      row.xScale = xScale;
      row.rowIm = top - py / yScale;
      row.cRe = cRe;
      row.cIm = cIm;
      row.iterations = iterations;
      row.firstColumn = phase[1];
      row.count = columns;
      const int32_t done = ComputeRowColours(row, colours.data(), StopPending);
      for (int32_t i = 0; i < done; ++i) plotter.Plot(2 * i + phase[1], py, colours[i], first);
      if (done < columns && StopAtRowStart()) return;
    }
  }
}

}  // namespace engine
