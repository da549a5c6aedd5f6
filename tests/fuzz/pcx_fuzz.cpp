// PCX pictures: any bytes opened and, when accepted, decoded onto the surface the way the
// callers show them: a lesson picture in the mode its width asks for, and a splash picture
// in 320 x 200 whatever its width, faded in.
#include <cstdint>

#include "display/graphics.h"
#include "display/pcx.h"
#include "fuzz_input.h"
#include "lessons/embedded.h"
#include "platform/backend.h"
#include "platform/runtime.h"
#include "platform/video.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

void Show(display::GraphicsMode mode, uint16_t fadeDelay) {
  if (!display::OpenGraphics(mode)) {
    display::PcxClose();
    return;
  }
  const int width = platform::SurfaceWidth(), height = platform::SurfaceHeight();
  display::PcxShow(fadeDelay);
  Check(platform::SurfaceWidth() == width && platform::SurfaceHeight() == height);
  for (int i = 0; i < 768; ++i) Check(platform::Dac()[i] <= 63);
  display::CloseGraph();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes = fuzzing::AsText(data, size);
  fuzzing::PutFile("fuzz.pcx", bytes);
  fuzzing::StartWithoutKeys();
  try {
    if (display::PcxOpen("fuzz.pcx")) {
      display::GraphicsMode mode = 0;
      if (lessons::PictureMode(display::PcxBytesPerLine(), mode)) Show(mode, 0);
      else display::PcxClose();
      if (display::PcxOpen("fuzz.pcx")) Show(0, 3);
    }
  } catch (const platform::ProgramEnd&) {
    Check(false);  // nothing here waits for a key
  }
  display::PcxClose();
  Check(fuzzing::FileContents("fuzz.pcx") == bytes);
  platform::StopBackend();
  return 0;
}
