#pragma once
#include <cstdint>
#include <string>

namespace platform {

// Writes an RGB picture (0x00RRGGBB pixels) as a PNG file. False when the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const uint32_t* pixels);

}  // namespace platform
