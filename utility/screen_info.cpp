#include "utility/screen_info.h"

#include <array>

namespace screeninfo {

uint8_t ScreenCols = 80;
uint8_t ScreenRows = 25;
int16_t MaxCol = 79;
int16_t MaxRow = 24;

namespace {

constexpr uint16_t kNoRows = 0xFFFF;

// Text rows by adapter class (rows) and font class (8, 14, 16 lines, other).
constexpr std::array<std::array<uint16_t, 4>, 9> kScreenRowsTable = {{
    {25, 25, 25, kNoRows},            // none
    {kNoRows, 25, kNoRows, kNoRows},  // MDA
    {25, kNoRows, kNoRows, kNoRows},  // CGA
    {43, 25, kNoRows, kNoRows},       // EGA mono
    {43, 25, kNoRows, kNoRows},       // EGA colour
    {50, 28, 25, kNoRows},            // VGA mono
    {50, 28, 25, kNoRows},            // VGA colour
    {kNoRows, kNoRows, 25, kNoRows},  // MCGA mono
    {kNoRows, kNoRows, 25, kNoRows},  // MCGA colour
}};

VideoBiosAnswers& Bios() {
  static VideoBiosAnswers answers;
  return answers;
}

}  // namespace

void SetVideoBiosAnswers(const VideoBiosAnswers& answers) { Bios() = answers; }

uint8_t FontClassOfHeight(uint8_t height) {
  switch (height) {
    case 8: return kFont8;
    case 14: return kFont14;
    case 16: return kFont16;
    default: return kFontOther;
  }
}

uint8_t DetectAdapter() {
  const VideoBiosAnswers& bios = Bios();
  if (bios.displayCombination) {
    switch (bios.activeDisplayCode) {
      case 0x00: return kAdapterNone;
      case 0x01: return kAdapterMda;
      case 0x02: return kAdapterCga;
      case 0x04: return kAdapterEgaColour;
      case 0x05: return kAdapterEgaMono;
      case 0x07: return kAdapterVgaMono;
      case 0x08: return kAdapterVgaColour;
      case 0x0B: return kAdapterMcgaMono;
      case 0x0A:
      case 0x0C: return kAdapterMcgaColour;
      default: return kAdapterCga;
    }
  }
  if (!bios.egaInformation) {
    switch (bios.equipmentVideoBits & 3) {
      case 1:
      case 2: return kAdapterCga;
      case 3: return kAdapterMda;
      default: return kAdapterNone;
    }
  }
  return bios.egaColourMode ? kAdapterEgaColour : kAdapterEgaMono;
}

uint8_t DetectFontClass() {
  switch (DetectAdapter()) {
    case kAdapterCga: return kFont8;
    case kAdapterMda: return kFont14;
    case kAdapterMcgaMono:
    case kAdapterMcgaColour: return kFont16;
    case kAdapterEgaMono:
    case kAdapterEgaColour:
    case kAdapterVgaMono:
    case kAdapterVgaColour: {
      uint8_t font = FontClassOfHeight(Bios().characterHeight);
      return font == kFontOther ? static_cast<uint8_t>(kFont16) : font;
    }
    default: return kFontOther;  // no adapter: no font class of its own
  }
}

void ScreenInfoInit() {
  ScreenCols = Bios().textColumns;
  uint16_t rows = kScreenRowsTable[DetectAdapter()][DetectFontClass()];
  // A combination the table has no count for takes the rows the BIOS reports.
  if (rows == kNoRows) rows = Bios().biosRows;
  ScreenRows = static_cast<uint8_t>(rows);
  MaxCol = static_cast<int16_t>(ScreenCols - 1);
  MaxRow = static_cast<int16_t>(ScreenRows - 1);
}

}  // namespace screeninfo
