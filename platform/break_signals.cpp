#include "platform/break_signals.h"

#include <csignal>

#include "platform/runtime.h"

namespace platform {
namespace {

void OnBreakSignal(int signal) {
  if (UserBreakPending()) {
    std::signal(signal, SIG_DFL);
    std::raise(signal);
    return;
  }
  RequestUserBreak();
}

}  // namespace

void InstallBreakSignals() {
  std::signal(SIGINT, OnBreakSignal);
  std::signal(SIGTERM, OnBreakSignal);
}

}  // namespace platform
