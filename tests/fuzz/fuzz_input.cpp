#include "fuzz_input.h"

#include <fstream>
#include <sstream>

#include "platform/backend.h"
#include "platform/console.h"
#include "platform/headless_backend.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"
#include "platform/reset.h"
#include "platform/runtime.h"
#include "platform/video.h"

namespace fuzzing {

std::string_view AsText(const uint8_t* data, size_t size) {
  return size == 0 ? std::string_view{} : std::string_view(reinterpret_cast<const char*>(data), size);
}

std::vector<platform::KeyStroke> StrokesFromBytes(std::string_view bytes, size_t limit) {
  std::vector<platform::KeyStroke> strokes;
  for (size_t i = 0; i < bytes.size() && strokes.size() < limit; ++i) {
    const auto b = static_cast<uint8_t>(bytes[i]);
    if ((b == 0x00 || b == 0xE0) && i + 1 < bytes.size()) {
      strokes.push_back({0, static_cast<uint8_t>(bytes[++i])});
    } else {
      strokes.push_back({b, 0});
    }
  }
  return strokes;
}

std::vector<platform::ScriptCommand> TypingScript(const std::vector<platform::KeyStroke>& strokes) {
  std::vector<platform::ScriptCommand> script;
  for (const platform::KeyStroke& s : strokes) {
    platform::ScriptCommand cmd;
    cmd.kind = platform::ScriptCommand::Kind::Keys;
    cmd.keys.push_back(platform::ScriptKey{s, false});
    script.push_back(std::move(cmd));
  }
  return script;
}

void StartTyping(const std::vector<platform::KeyStroke>& strokes) {
  platform::ResetVirtualPc();
  platform::InstallBackend(platform::MakeHeadlessBackend(TypingScript(strokes), "."));
}

void StartWithoutKeys() {
  StartTyping({});
  platform::ScriptCommand wait;
  wait.kind = platform::ScriptCommand::Kind::Wait;
  wait.ms = 86400000;  // a day of virtual time: far more than any picture or fade takes
  std::vector<platform::ScriptCommand> script{wait};
  platform::InstallBackend(platform::MakeHeadlessBackend(std::move(script), "."));
}

FileAndKeys SplitFileAndKeys(std::string_view input, std::string_view defaultKeys) {
  const size_t at = input.find(kKeysMarker);
  if (at == std::string_view::npos) return {input, defaultKeys};
  return {input.substr(0, at), input.substr(at + kKeysMarker.size())};
}

void PutFile(const std::string& name, std::string_view bytes) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string FileContents(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace fuzzing
