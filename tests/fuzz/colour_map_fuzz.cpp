// The colour map reader: any bytes as a map file give a palette of six-bit values or end
// with the invalid-numeric-format error, and the file is left as it was.
#include <cstdint>

#include "display/colour_map.h"
#include "display/palette.h"
#include "fuzz_input.h"
#include "platform/runtime.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes = fuzzing::AsText(data, size);
  fuzzing::PutFile("fuzz.map", bytes);
  display::Palette palette{};
  try {
    display::LoadColourMap("fuzz.map", palette);
  } catch (const platform::RunTimeError& e) {
    Check(e.code() == platform::kInvalidNumericFormat);
  }
  for (uint8_t v : palette) Check(v <= 63);
  Check(fuzzing::FileContents("fuzz.map") == bytes);
  return 0;
}
