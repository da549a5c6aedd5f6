#pragma once
// The video BIOS's bytes in the BIOS data area (segment 40h), as the adapter's state gives
// them: current mode's low byte (49h), columns (4Ah), text rows minus one (84h), character height
// (85h, 86h). Other offsets read 0.
#include <cstdint>

namespace platform {

uint8_t BiosDataByte(uint16_t offset);

}  // namespace platform
