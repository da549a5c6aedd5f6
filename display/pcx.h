#pragma once
// 256-colour PCX pictures: open and check in text mode, then show on a graphics surface.
#include <cstdint>
#include <string>

namespace display {

bool PcxOpen(const std::string& fileName);
bool PcxHeaderValid();
bool PcxHasPalette();
void PcxShow(uint16_t fadeDelay);
void PcxDecode();
void PcxSetPalette(uint16_t fadeDelay);
// BytesPerLine of the open picture's header (tells the picture's size class).
uint16_t PcxBytesPerLine();
// Closes the open picture without showing it.
void PcxClose();

}  // namespace display
