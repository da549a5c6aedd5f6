#pragma once
#include <cstdint>

namespace utility {

void GetPackedNow(uint32_t& packed);
int32_t DayNumber(int32_t year, int32_t month, int32_t day);
int32_t ElapsedSeconds(uint32_t packedStart);

}  // namespace utility
