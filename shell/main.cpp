// Program entry: starts the backend, runs the program, ends it through the exit chain.
#include <cstdio>

#include "platform/backend.h"
#include "platform/break_signals.h"
#include "platform/runtime.h"
#include "shell/program.h"

int main(int argc, char** argv) {
  platform::SetCommandLine(argc, argv);
  std::string error = platform::StartBackendFromEnvironment();
  if (!error.empty()) {
    std::fprintf(stderr, "vortamelle: %s\n", error.c_str());
    return 1;
  }
  platform::InstallBreakSignals();
  int code = shell::RunProgram();
  platform::StopBackend();
  return code;
}
