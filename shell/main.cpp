// Program entry: starts the backend, runs the program, ends it through the exit chain.
#include <csignal>
#include <cstdio>

#include "platform/backend.h"
#include "platform/runtime.h"
#include "shell/program.h"

namespace {

void OnSignal(int) { platform::RequestUserBreak(); }

}  // namespace

int main(int argc, char** argv) {
  platform::SetCommandLine(argc, argv);
  std::string error = platform::StartBackendFromEnvironment();
  if (!error.empty()) {
    std::fprintf(stderr, "vortamelle: %s\n", error.c_str());
    return 1;
  }
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  int code = shell::RunProgram();
  platform::StopBackend();
  return code;
}
