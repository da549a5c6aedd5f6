// "UTILITY.GO": any bytes are loaded into the key queue (at most 255, up to the first
// byte 26), the file is deleted, and the key reader serves the queue (pauses, the version
// box on Alt-F10) and then the keyboard, where Enter keys wait; after them the input ends.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>

#include "fuzz_input.h"
#include "platform/backend.h"
#include "platform/runtime.h"
#include "utility/keyboard_input.h"
#include "utility/startup.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes = fuzzing::AsText(data, size);
  fuzzing::PutFile("UTILITY.GO", bytes);
  // An Enter is typed at a wait and stays in the keyboard buffer until it is read, so the
  // queue's pauses run their full length. The version box throws typed keys away: one
  // Enter more for each Alt-F10 keeps a key in the buffer until the queue is served.
  const std::string_view script = bytes.substr(0, std::min(bytes.find('\x1A'), size_t{255}));
  const size_t enters = 1 + static_cast<size_t>(std::count(script.begin(), script.end(), '\x94'));
  fuzzing::StartTyping(std::vector<platform::KeyStroke>(enters, platform::KeyStroke{13, 0x1C}));
  utility::ResetKeyboardInputForTests();
  utility::LoadGoFile();
  std::error_code ec;
  Check(!std::filesystem::exists("UTILITY.GO", ec));
  Check(utility::KeyQueue == script);

  size_t keys = 0;
  try {
    for (;;) {
      utility::KeyCode key = 0;
      utility::GetKey(key);
      Check(key != utility::kKeyAltF10 && key != utility::KeyPause);
      Check(++keys <= script.size() + enters);
    }
  } catch (const platform::ProgramEnd&) {
  }
  Check(utility::KeyQueue.empty());
  platform::StopBackend();
  return 0;
}
