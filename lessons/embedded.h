#pragma once
// Examples and pictures embedded in lesson lines: they leave the text screen and bring
// the page back as it was.
#include <cstdint>
#include <string>

#include "display/graphics.h"
#include "utility/screen.h"

namespace lessons {

// What an embedded example or picture saves before it leaves the text screen.
struct SavedTextState {
  int left = 1, top = 1, right = 80, bottom = 25;
  uint8_t attr = 7;
  utility::ScreenImage screen{};
};

SavedTextState SaveTextState();
// Redraws the header (which reloads the custom glyphs), puts the saved screen back over it,
// and restores the window (cursor at its top-left) and the attribute.
void RestoreTextState(const SavedTextState& state);

// Runs the example script file, then restores the page.
void ShowEmbeddedExample(const std::string& fileName);
// Shows the PCX picture full-screen until a key is pressed, then restores the page.
void ShowEmbeddedPicture(const std::string& fileName);

// The graphics mode for a picture of this many bytes per line: 320 -> 0, 640 -> 2,
// 800 -> 3, 1024 -> 4; other widths get the smallest mode they fit in. False above 1024.
bool PictureMode(uint16_t bytesPerLine, display::GraphicsMode& mode);

}  // namespace lessons
