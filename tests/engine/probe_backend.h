#pragma once
// A backend for renderer tests: counts the program's input checks (a render makes one at
// the start of every row) and can act at a chosen check, e.g. press a key mid-render.
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/backend.h"

namespace engine_tests {

class ProbeBackend final : public platform::Backend {
 public:
  int inputChecks = 0;
  int actAt = -1;                 // the input check (1-based) at which `action` runs
  std::function<void()> action;

  void PumpEvents() override {}
  void Present() override {}
  uint64_t Milliseconds() override { return now_; }
  platform::DateTime LocalNow() override { return {2000, 1, 1, 10, 0, static_cast<uint16_t>(now_ / 1000 % 60)}; }
  void SleepUntil(uint64_t ms) override { now_ = ms > now_ ? ms : now_; }
  void AtWait(platform::WaitKind) override {}
  uint64_t IdleTarget(uint64_t now) override { return now + 14; }
  void AtInputCheck() override {
    if (++inputChecks == actAt && action) action();
  }

 private:
  uint64_t now_ = 0;
};

// Installs a fresh probe backend (after a headless reset of the virtual PC) and returns it.
ProbeBackend& InstallProbe();

}  // namespace engine_tests
