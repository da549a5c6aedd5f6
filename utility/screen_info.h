#pragma once
#include <cstdint>

namespace screeninfo {

extern uint8_t ScreenCols;
extern uint8_t ScreenRows;
extern int16_t MaxCol;
extern int16_t MaxRow;

void ScreenInfoInit();
uint8_t DetectAdapter();
uint8_t DetectFontClass();
uint8_t FontClassOfHeight(uint8_t height);

}  // namespace screeninfo
