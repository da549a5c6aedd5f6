#include "platform/bios_data.h"

#include "platform/video.h"

namespace platform {

uint8_t BiosDataByte(uint16_t offset) {
  switch (offset) {
    case 0x49: return static_cast<uint8_t>(VideoMode());
    case 0x4A: return kTextColumns;
    case 0x84: return kTextRows - 1;
    case 0x85: return 16;  // the 8 x 16 font
    default: return 0;
  }
}

}  // namespace platform
