#pragma once
// A backend for display tests: virtual time, no script, and a record of every wait (how
// often each kind came, how much time passed in it, and the colour table at each retrace).
#include <array>
#include <map>
#include <memory>
#include <vector>

#include "platform/backend.h"
#include "platform/video.h"
#include "support/headless.h"

namespace display_tests {

class RecordingBackend final : public platform::Backend {
 public:
  void PumpEvents() override {}
  void Present() override {}
  uint64_t Milliseconds() override { return now; }
  platform::DateTime LocalNow() override { return clock; }
  void SleepUntil(uint64_t ms) override {
    if (ms > now) {
      slept[last] += ms - now;
      now = ms;
    }
  }
  void AtWait(platform::WaitKind kind) override {
    last = kind;
    ++waits[kind];
    if (kind == platform::WaitKind::Retrace) {
      std::array<uint8_t, platform::kDacBytes> dac;
      std::copy(platform::Dac(), platform::Dac() + platform::kDacBytes, dac.begin());
      dacAtRetrace.push_back(dac);
    }
  }
  uint64_t IdleTarget(uint64_t at) override { return at + 14; }

  uint64_t now = 0;
  platform::DateTime clock{2000, 1, 1, 10, 0, 0};
  platform::WaitKind last = platform::WaitKind::Idle;
  std::map<platform::WaitKind, int> waits;
  std::map<platform::WaitKind, uint64_t> slept;
  std::vector<std::array<uint8_t, platform::kDacBytes>> dacAtRetrace;
};

// A fresh virtual PC in text mode with a recording backend installed.
inline RecordingBackend& StartRecording() {
  testing_support::StartHeadless();
  auto backend = std::make_unique<RecordingBackend>();
  RecordingBackend& ref = *backend;
  platform::InstallBackend(std::move(backend));
  return ref;
}

}  // namespace display_tests
