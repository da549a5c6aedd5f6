#include "probe_backend.h"

#include "support/headless.h"

namespace engine_tests {

ProbeBackend& InstallProbe() {
  testing_support::StartHeadless();
  auto probe = std::make_unique<ProbeBackend>();
  ProbeBackend& ref = *probe;
  platform::InstallBackend(std::move(probe));
  return ref;
}

}  // namespace engine_tests
