#pragma once
// The BIOS keyboard: a buffer of (character, scan code) strokes and the shift state.
#include <cstdint>

namespace platform {

struct KeyStroke {
  uint8_t character;  // 0 for an extended key
  uint8_t scanCode;
};

// True when a stroke waits in the buffer. Lets the backend take host events first
// (rate-limited, so calling it once per rendered row costs next to nothing).
bool KeyStrokeWaiting();
// Waits for a stroke and takes it out of the buffer.
KeyStroke ReadKeyStroke();

// Alt and Ctrl as the BIOS keyboard status byte reports them.
bool AltHeld();
bool CtrlHeld();

// Backend side: put a stroke into the buffer and report the shift state. A keyboard
// backend drops keys typed while the buffer is full, as a BIOS does; the input script
// delivers every key of a command.
void PushKeyStroke(KeyStroke stroke);
bool KeyBufferFull();
void SetShiftState(bool alt, bool ctrl);
bool KeyBufferEmpty();
void ClearKeyBuffer();

}  // namespace platform
