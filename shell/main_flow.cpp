#include "shell/main_flow.h"

#include "interact/mouse.h"
#include "platform/console.h"
#include "platform/runtime.h"
#include "shell/title.h"
#include "utility/screen.h"

namespace shell {

namespace con = platform::console;

void StartModules() {
  // 1. run time and console
  con::Reset();
  // mouse: reset to the text screen's cell grid, exit routine chained
  interact::MouseInit();
}

void DrawHeader() {
  con::SetWindow(1, 1, 80, 25);
  con::SetTextAttr(127);
  con::ClearWindow();
  InstallTitleGlyphs();
  utility::SetCursorShape(utility::kCursorHidden);
  con::WriteLine(HeaderTitle());
  con::Write(kHeaderCredit);
  con::WriteLine();
}

void ExitProgram() { platform::Halt(0); }

void MainFlow() {
  InstallTitleGlyphs();
  utility::SetCursorShape(utility::kCursorHidden);
  DrawTitleScreen();
  con::WaitKey();
  for (;;) {
    DrawHeader();
    if (con::ReadKey() == 27) ExitProgram();
  }
}

}  // namespace shell
