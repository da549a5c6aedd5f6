#pragma once
// The colour table: writing, reading, fades, rotation, extremes and random sine palettes.
#include <array>
#include <cstdint>

namespace display {

// 256 entries of red, green, blue, each 0..63.
using Palette = std::array<uint8_t, 768>;

extern Palette StartupPalette;
extern Palette BlackPalette;

void SetPalette(const Palette& palette);
void GetPalette(Palette& palette);
void BlankPalette();
void FadeIn(const Palette& target, uint16_t stepDelay);
void FadeOut();
void RotatePalette(uint16_t stepDelay);
uint8_t FindExtremeColour(uint8_t which);  // 0 brightest, 1 darkest
void MakeRandomPalette(Palette& palette);
void InitPalettes();

}  // namespace display
