#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace utility {

// Picks a file of the current folder from a sorted list of the names matching a DOS
// wildcard mask; "" for Escape or no name under the bar.
std::string SelectFile(std::string_view mask, bool allowDelete, uint8_t frameAttr, uint8_t listAttr);
// True when an entry other than a folder matches the name (wildcards allowed).
bool FileExists(std::string_view name);

}  // namespace utility
