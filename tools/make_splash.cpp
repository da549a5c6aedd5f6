// Makes the two start-up splash pictures, vtml640.pcx (640 x 480) and vtml.pcx (320 x 200):
// rainbow rings warped by sine waves around the program's name. The same program always
// writes the same bytes.
//
//   make_splash OUTPUT_FOLDER
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

#include "tools/pcx_writer.h"
#include "tools/picture_canvas.h"

namespace tools {
namespace {

constexpr int kBands = 48;           // colours 1..48 of the rings
constexpr uint8_t kPanel = 60, kPanelEdge = 61, kShadow = 62, kWhite = 63, kGold = 64;

void Colours(Canvas& c) {
  // A closed rainbow: the bands run through the hues and back to the first without a seam.
  for (int k = 0; k < kBands; ++k) {
    double t = 2 * std::numbers::pi * k / kBands;
    auto wave = [&](double shift) { return static_cast<uint8_t>(std::lround(150 + 100 * std::sin(t + shift))); };
    c.SetColour(static_cast<uint8_t>(1 + k), wave(0), wave(2 * std::numbers::pi / 3), wave(4 * std::numbers::pi / 3));
  }
  c.SetColour(kPanel, 16, 12, 48);
  c.SetColour(kPanelEdge, 250, 220, 120);
  c.SetColour(kShadow, 0, 0, 0);
  c.SetColour(kWhite, 255, 255, 255);
  c.SetColour(kGold, 255, 200, 60);
}

void Rings(Canvas& c) {
  const double cx = c.width() / 2.0, cy = c.height() / 2.0, unit = c.width() / 640.0;
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x) {
      double dx = (x - cx) / unit, dy = (y - cy) / unit;
      double r = std::sqrt(dx * dx + dy * dy);
      double a = std::atan2(dy, dx);
      double warp = r + 18 * std::sin(5 * a + r / 40) + 10 * std::sin(dx / 53) * std::cos(dy / 37);
      int band = static_cast<int>(std::floor(warp / 9)) % kBands;
      if (band < 0) band += kBands;
      c.Plot(x, y, static_cast<uint8_t>(1 + band));
    }
}

void ShadowText(Canvas& c, int y, const std::string& text, uint8_t colour, int scale) {
  int x = (c.width() - Canvas::TextWidth(text, scale)) / 2;
  int drop = scale > 1 ? scale / 2 + 1 : 1;
  c.Text(x + drop, y + drop, text, kShadow, scale);
  c.Text(x, y, text, colour, scale);
}

Canvas Splash(int width, int height) {
  Canvas c(width, height);
  Colours(c);
  Rings(c);
  // The name on a dark panel in the middle, a line of invitation below.
  const bool big = width >= 640;
  const int nameScale = big ? 6 : 3, lineScale = big ? 2 : 1;
  const int panelW = Canvas::TextWidth("Vortamelle", nameScale) + (big ? 64 : 24);
  const int panelH = 8 * nameScale + 8 * lineScale + (big ? 72 : 30);
  const int px = (width - panelW) / 2, py = (height - panelH) / 2;
  c.FillRect(px, py, px + panelW - 1, py + panelH - 1, kPanel);
  c.Frame(px, py, px + panelW - 1, py + panelH - 1, kPanelEdge);
  c.Frame(px + 2, py + 2, px + panelW - 3, py + panelH - 3, kPanelEdge);
  const int nameY = py + (big ? 24 : 10);
  ShadowText(c, nameY, "Vortamelle", kWhite, nameScale);
  ShadowText(c, nameY + 8 * nameScale + (big ? 20 : 8), "a course on fractals", kGold, lineScale);
  const std::string key = "Press any key";
  ShadowText(c, height - 8 * lineScale - (big ? 24 : 8), key, kWhite, lineScale);
  return c;
}

}  // namespace
}  // namespace tools

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_splash OUTPUT_FOLDER\n");
    return 2;
  }
  const std::string folder = argv[1];
  struct {
    const char* name;
    int width, height;
  } pictures[] = {{"vtml640.pcx", 640, 480}, {"vtml.pcx", 320, 200}};
  for (const auto& p : pictures) {
    tools::Canvas canvas = tools::Splash(p.width, p.height);
    if (!tools::WritePcx(folder + "/" + p.name, canvas.picture())) {
      std::fprintf(stderr, "make_splash: cannot write %s/%s\n", folder.c_str(), p.name);
      return 1;
    }
  }
  return 0;
}
