#include "tools/picture_fractals.h"

namespace tools {

bool MakeFractalPictures(const std::string&) { return true; }

}  // namespace tools
