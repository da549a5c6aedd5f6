#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Unicode code point shown for each code page 437 byte (0 shows as a blank,
// 1..31 and 127 as the PC's graphic symbols).
char32_t Cp437ToUnicode(uint8_t byte);

// The code page 437 text as UTF-8, one character per byte.
std::string Cp437ToUtf8(std::string_view text);

}  // namespace platform
