#pragma once
#include <string>

namespace tools {

// The pictures drawn with the program's own renderer: the Mandelbrot set and the two
// splash pictures. False when a file cannot be written.
bool MakeFractalPictures(const std::string& folder);

}  // namespace tools
