#pragma once
// Helpers shared by the fuzz targets: turning fuzz bytes into key strokes, splitting an
// input into a file part and a key part, and putting a file in the current folder.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input_script.h"

namespace fuzzing {

// The bytes as a string.
std::string_view AsText(const uint8_t* data, size_t size);

// Key strokes typed from bytes: 00h or E0h followed by a byte is an extended key with that
// scan code (E0h alone at the end is the character E0h); every other byte is the character
// itself. At most `limit` strokes.
std::vector<platform::KeyStroke> StrokesFromBytes(std::string_view bytes, size_t limit = 512);

// An input script that types the strokes one command each (so every one is taken at a
// separate wait), and then runs out.
std::vector<platform::ScriptCommand> TypingScript(const std::vector<platform::KeyStroke>& strokes);

// A fresh headless virtual PC (video, console, keyboard, mouse, run time) whose keyboard
// types the given strokes; when they run out, the next wait ends the program by throwing
// platform::ProgramEnd.
void StartTyping(const std::vector<platform::KeyStroke>& strokes);

// StartTyping with a bound on the work of one input. Of the Mandelbrot and Julia pictures
// that would be drawn (no key or press already waiting when they begin), the first
// `pictureLimit` are drawn halfway (the two passes that draw blocks and single pixels)
// and every later one not at all: a mouse press stops each, as a user may, and the program
// goes on as after any stopped picture.
void StartTypingWithPictureLimit(const std::vector<platform::KeyStroke>& strokes, int pictureLimit);

// A fresh headless virtual PC on which time passes (delays, retraces and fades run their
// course) but no key is ever typed; a wait for a key ends the program.
void StartWithoutKeys();

// An input made of a file and the keys typed while it is shown: the part before the
// marker "\0KEYS" is the file, the part after it the keys. Without the marker the whole
// input is the file and `defaultKeys` are typed.
struct FileAndKeys {
  std::string_view file;
  std::string_view keys;
};
inline constexpr std::string_view kKeysMarker{"\0KEYS", 5};
FileAndKeys SplitFileAndKeys(std::string_view input, std::string_view defaultKeys);

// Writes the bytes to a file of that name in the current folder (replacing it).
void PutFile(const std::string& name, std::string_view bytes);

// Reads a whole file; empty when it cannot be read.
std::string FileContents(const std::string& name);

}  // namespace fuzzing
