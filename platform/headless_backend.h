#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/input_script.h"

namespace platform {

// No display; virtual time; input from a parsed script; dumps into a folder.
std::unique_ptr<Backend> MakeHeadlessBackend(std::vector<ScriptCommand> script, std::string dumpFolder);

// The date and time the virtual clock starts at.
constexpr DateTime kHeadlessStart{2000, 1, 1, 10, 0, 0};

}  // namespace platform
