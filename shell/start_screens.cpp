#include "shell/start_screens.h"

#include "display/graphics.h"
#include "display/palette.h"
#include "display/pcx.h"
#include "platform/console.h"

namespace shell {

namespace con = platform::console;

void WarnWithoutVesa() {
  con::WriteLine("WARNING: VESA DRIVER NOT FOUND!");
  con::WriteLine("Your video card does not support the higher");
  con::WriteLine("resolutions this program is capable of.");
  con::WriteLine("To get maximum usefulness, you may wish to");
  con::WriteLine("obtain a VESA driver for your video card.");
  con::WriteLine("We recommend the VESA support built into Vortamelle's own display;");
  con::WriteLine("you get it by starting the program without VORTAMELLE_VESA=0.");
  con::ReadLine();
}

void ShowSplash() {
  // A mode that cannot be brought up counts like a picture that cannot be opened.
  struct Splash {
    const char* file;
    display::GraphicsMode mode;
  };
  for (const Splash& splash : {Splash{"vtml640.pcx", 2}, Splash{"vtml.pcx", 0}}) {
    if (!display::PcxOpen(splash.file)) continue;
    if (!display::OpenGraphics(splash.mode)) {
      display::PcxClose();
      continue;
    }
    display::PcxShow(3);
    con::WaitKey();
    return;
  }
  // No picture: the screen is black from the fade before, so bring the colours back for the
  // error lines to be read while the next fade runs.
  display::SetPalette(display::StartupPalette);
}

}  // namespace shell
