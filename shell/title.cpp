#include "shell/title.h"

#include "platform/console.h"
#include "utility/screen.h"

namespace shell {

const char* const kHeaderCredit = "An interactive course on fractals: learn, watch, explore";
const char* const kTitleCredit = "        An interactive course on fractals";

namespace {
const char kGlyphs[] = "\x8F\x90\x91\x92\x93\x91\x94";
}

std::string HeaderTitle() { return std::string("A ") + kGlyphs + " Vortamelle "; }

std::string TitleScreenLine() { return std::string(15, ' ') + "A " + kGlyphs + " Vortamelle"; }

void DrawTitleScreen() {
  namespace con = platform::console;
  con::SetWindow(1, 1, 80, 25);
  con::SetTextAttr(127);
  con::ClearWindow();
  utility::DrawFrame(15, 9, 65, 17, 2, 30);
  con::SetWindow(16, 10, 64, 16);
  con::SetTextAttr(31);
  con::WriteLine();
  con::Write(TitleScreenLine());
  con::WriteLine();
  con::WriteLine();
  con::WriteLine();
  con::WriteLine();
  con::Write(kTitleCredit);
  con::WriteLine();
}

}  // namespace shell
