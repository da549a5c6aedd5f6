#pragma once
// The mark-up of lesson lines and example introductions:
//   `  the next character is written plainly     |  the next letter picks the text colour
//   TAB four blanks                              @  pause with the line as the prompt
//   \  run the example script the line names      ~  show the PCX picture the line names
#include <cstdint>
#include <string_view>

namespace lessons {

enum MarkupResult : uint8_t { mrQuit = 0, mrContinue = 1, mrBack = 2 };

// Reads one key and decodes it as a pause answer: Q quits; Backspace, I and PgUp go back;
// every other key (PgDn included) goes on.
MarkupResult DecodePauseKey();

// The text colour of a "|" letter (a 8, g 10, r 12, w 15, y 14); -1 for any other character.
int MarkupColour(char letter);

// Writes one line into the current text window at the cursor, without ending the line.
// mrQuit or mrBack only after a "@" pause answered that way.
MarkupResult ShowMarkupLine(std::string_view line);

}  // namespace lessons
