#include "platform/runtime.h"

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace platform {
namespace {

struct RuntimeState {
  std::vector<std::string> args;
  std::string programPath;
  ExitHandler exitHandler = nullptr;
  int exitCode = 0;
  uint32_t errorAddress = 0;
};

RuntimeState& State() {
  static RuntimeState state;
  return state;
}

std::atomic<bool> userBreak{false};

}  // namespace

void SetCommandLine(int argc, char** argv) {
  RuntimeState& s = State();
  s.args.assign(argv, argv + argc);
  std::error_code ec;
  auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) s.programPath = self.string();
  else if (argc > 0) s.programPath = std::filesystem::absolute(argv[0], ec).string();
}

std::string ProgramPath() { return State().programPath; }

std::string ParamStr(int index) {
  const auto& a = State().args;
  if (index < 1 || index >= static_cast<int>(a.size())) return {};
  return a[index];
}

int ParamCount() { return State().args.empty() ? 0 : static_cast<int>(State().args.size()) - 1; }

ExitHandler CurrentExitHandler() { return State().exitHandler; }
void InstallExitHandler(ExitHandler handler) { State().exitHandler = handler; }

int ExitCode() { return State().exitCode; }
uint32_t ErrorAddress() { return State().errorAddress; }
void ClearErrorAddress() { State().errorAddress = 0; }

void Halt(int code) { throw ProgramEnd{code}; }

RunTimeError::RunTimeError(int code, uint32_t location, std::string detail)
    : std::runtime_error("run-time error " + std::to_string(code)),
      code_(code), location_(location), detail_(std::move(detail)) {}

uint32_t OperationCode(std::string_view operation) {
  // FNV-1a: stable across builds, so a report names the same place every time.
  uint32_t h = 2166136261u;
  for (char c : operation) {
    h ^= static_cast<uint8_t>(c);
    h *= 16777619u;
  }
  return h == 0 ? 1 : h;
}

void RunError(int code, std::string_view operation, std::string detail) {
  throw RunTimeError(code, OperationCode(operation), std::move(detail));
}

int Terminate(int code, uint32_t errorAddress, const std::string& detail) {
  RuntimeState& s = State();
  s.exitCode = code;
  s.errorAddress = errorAddress;
  // Each handler is taken out of the chain before it runs and reinstalls its predecessor.
  // A handler that ends the program again (a closed window while it waits) only ends itself.
  while (ExitHandler h = s.exitHandler) {
    s.exitHandler = nullptr;
    try {
      h();
    } catch (const ProgramEnd&) {
    } catch (const RunTimeError&) {
    }
  }
  if (s.errorAddress != 0) {
    std::printf("Runtime error %d at %04X:%04X.\n", code, static_cast<unsigned>(s.errorAddress >> 16),
                static_cast<unsigned>(s.errorAddress & 0xFFFF));
    std::fflush(stdout);
  }
  if (code != 0 && code != kUserBreakCode && !detail.empty()) std::fprintf(stderr, "%s\n", detail.c_str());
  return code;
}

void RequestUserBreak() { userBreak = true; }

bool UserBreakPending() { return userBreak.load(); }

void CheckUserBreak() {
  if (userBreak.exchange(false)) Halt(kUserBreakCode);
}

void ResetRuntime() {
  RuntimeState& s = State();
  s.exitHandler = nullptr;
  s.exitCode = 0;
  s.errorAddress = 0;
  userBreak = false;
}

}  // namespace platform
