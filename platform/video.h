#pragma once
// The virtual VGA: text memory, font memory, colour table (DAC), video mode and the
// graphics surface. Every module draws through these; the backends only show them.
#include <cstdint>

namespace platform {

constexpr int kTextColumns = 80;
constexpr int kTextRows = 25;
constexpr int kTextBytes = kTextColumns * kTextRows * 2;  // character, attribute per cell
constexpr int kFontSlotBytes = 32;                        // one slot per code, 16 lines used
constexpr int kDacBytes = 768;                            // 256 x (red, green, blue), 0..63

// Video modes by their BIOS numbers: the 80 x 25 colour text mode and the four
// 256-colour graphics modes.
enum VideoModeNumber : uint16_t {
  kModeText = 0x0003,
  kMode320x200 = 0x0013,
  kMode640x480 = 0x0101,
  kMode800x600 = 0x0103,
  kMode1024x768 = 0x0105,
};

// Sets a video mode like the video BIOS: the standard 8 x 16 font and the default colour
// table are loaded, the text screen is cleared to light grey on black (text mode) or the
// surface to colour 0 (graphics). Returns false, changing nothing, for an unknown mode or
// a graphics mode the display does not offer (see HigherModesAvailable).
bool SetVideoMode(uint16_t mode);
uint16_t VideoMode();
bool InGraphicsMode();

// False on a display without the higher resolutions (VORTAMELLE_VESA=0): only
// 320 x 200 can be brought up then, and the VESA presence test fails.
bool HigherModesAvailable();
void SetHigherModesAvailable(bool available);

uint8_t* TextMemory();   // kTextBytes bytes, row after row
uint8_t* FontMemory();   // 256 slots of kFontSlotBytes, plane 2 of font block 0
uint8_t* Dac();          // kDacBytes six-bit components
void LoadDefaultDac();   // the VGA's power-on colour table
void LoadStandardFont(); // the 8 x 16 code page 437 font into font memory

// The 8 x 8 font of graphics text (code page 437).
const uint8_t* Glyph8x8(uint8_t code);

// Graphics surface: one byte per pixel, row after row; empty in text mode.
int SurfaceWidth();
int SurfaceHeight();
uint8_t* Surface();

// Text cursor: position (0-based column and row) and shape as start and end scan line in
// 8-line terms (the adapter scales it to the 16-line cell); bit 5 of the start hides it.
void SetCursorPosition(int column, int row);
int CursorColumn();
int CursorRow();
void SetCursorScanLines(uint8_t start, uint8_t end);
uint8_t CursorStart();
uint8_t CursorEnd();

// Attribute bit 7: blinking foreground (true, the default) or bright background.
void SetBlinkEnabled(bool enabled);
bool BlinkEnabled();

// Text-mode colour i (0..15) is shown with this DAC entry, as on a VGA.
uint8_t TextColourDacIndex(int colour);

// Resets the whole adapter to the state at power-on in text mode (tests use it).
void ResetVideo();

}  // namespace platform
