#pragma once
#include <string>

#include "display/palette.h"

namespace display {

// Reads a colour map file into a palette; a missing file falls back to "default.map".
void LoadColourMap(const std::string& fileName, Palette& palette);

}  // namespace display
