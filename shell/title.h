#pragma once
#include <string>

namespace shell {

// "A " + the seven title glyphs (8Fh 90h 91h 92h 93h 91h 94h) + the product word.
std::string HeaderTitle();      // 21 characters, for row 1 of the header
std::string TitleScreenLine();  // 35 characters, for the title box

extern const char* const kHeaderCredit;
extern const char* const kTitleCredit;

// The title screen: the framed box with the title and the credit line.
void DrawTitleScreen();

}  // namespace shell
