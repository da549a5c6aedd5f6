#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace utility {

struct MenuItem {
  std::string text;
  uint8_t hot = 0;  // 1-based position of the hot letter in text, 0 for none
};

// The pop-up menu: items are the leading run of non-empty texts (at most ten). Returns the
// chosen item's number, or 0 for Escape.
int16_t MenuSelect(uint8_t frameAttr, uint8_t barAttr, uint8_t hotAttr, std::string_view title,
                   const std::vector<MenuItem>& items);

}  // namespace utility
