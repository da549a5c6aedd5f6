#pragma once
// Which display adapter and text font the program starts on, and from these the text
// columns and rows (read by the mouse start-up).
#include <cstdint>

namespace screeninfo {

enum AdapterClass : uint8_t {
  kAdapterNone = 0, kAdapterMda = 1, kAdapterCga = 2, kAdapterEgaMono = 3, kAdapterEgaColour = 4,
  kAdapterVgaMono = 5, kAdapterVgaColour = 6, kAdapterMcgaMono = 7, kAdapterMcgaColour = 8,
};

enum FontClass : uint8_t { kFont8 = 0, kFont14 = 1, kFont16 = 2, kFontOther = 3 };

extern uint8_t ScreenCols;
extern uint8_t ScreenRows;
extern int16_t MaxCol;
extern int16_t MaxRow;

void ScreenInfoInit();
uint8_t DetectAdapter();
uint8_t DetectFontClass();
uint8_t FontClassOfHeight(uint8_t height);

// What the video BIOS answers to the calls the detection makes. The virtual PC is a VGA
// with a colour display in 80 x 25 text with the 16-line font; tests put in other machines.
struct VideoBiosAnswers {
  bool displayCombination = true;  // function 1Ah is supported
  uint8_t activeDisplayCode = 0x08;  // its BL: VGA with an analogue colour display
  bool egaInformation = true;      // function 12h, BL 10h changes BX
  bool egaColourMode = true;       // its BH = 0
  uint8_t equipmentVideoBits = 2;  // bits 5-4 of the equipment list: 80 x 25 colour
  uint8_t characterHeight = 16;    // function 11h/30h: CL
  uint8_t textColumns = 80;        // function 0Fh: AH
  uint8_t biosRows = 25;           // rows of the current text mode
};
void SetVideoBiosAnswers(const VideoBiosAnswers& answers);

}  // namespace screeninfo
