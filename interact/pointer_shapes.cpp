#include "interact/pointer_shapes.h"

namespace interact {
namespace {

using Bitmap = std::array<const char*, 10>;

constexpr Bitmap kBitmaps[kPointerShapes] = {
    {"XXXXX.....", "XXX.......", "XXXX......", "X.XXX.....", "X..XXX....",  //
     "....XX....", "..........", "..........", "..........", ".........."},
    {"...XXXX...", "..XXXXXX..", ".XXXXXXXX.", "XXX.XX.XXX", "XXX.XX.XXX",  //
     "XXXXXXXXXX", "XXX....XXX", ".XXX..XXX.", "..XXXXXX..", "...XXXX..."},
    {"..........", "...XXXX...", ".XXXXXXXX.", ".XXXXXXXX.", "XXXXXXXXXX",  //
     ".XXXXXXXX.", "....XX....", "....XX....", "....XX....", "....XX...."},
    {"....XX....", "....XX....", "..XXXXXX..", ".X.XXXX.X.", "X..XXXX..X",  //
     "...XXXX...", "...X..X...", "..XX..XX..", "..X....X..", ".XX....XX."},
};

display::SurfaceImage ImageOf(const Bitmap& bitmap) {
  display::SurfaceImage image = {9, 0, 9, 0};  // width - 1 and height - 1, little-endian words
  for (const char* row : bitmap)
    for (int x = 0; x < 10; ++x) image.push_back(row[x] == 'X' ? kPointerInk : 0);
  return image;
}

}  // namespace

std::array<display::SurfaceImage, kPointerShapes> MakePointerShapes() {
  std::array<display::SurfaceImage, kPointerShapes> shapes;
  for (int i = 0; i < kPointerShapes; ++i) shapes[i] = ImageOf(kBitmaps[i]);
  return shapes;
}

}  // namespace interact
