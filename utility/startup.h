#pragma once
#include <cstdint>
#include <string>

namespace utility {

extern bool ShowExitScreen;
extern uint8_t StartupAttr;
extern bool ColourScreen;
extern bool EgaPresent;

void UtilityInit();
void UtilityExitHandler();
void LoadGoFile();
bool DetectEga();
void SetBlink(bool on);
std::string HexWord(uint16_t value);

}  // namespace utility
