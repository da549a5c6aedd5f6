#pragma once

namespace platform {

// SIGINT and SIGTERM ask for a user break, which the program takes at its next wait or
// poll and ends through the exit handlers with exit code 255. A second signal that comes
// while the first is still not taken (a render stuck in one long row) ends the process at
// once, the way the signal does by default; whole records already written stay whole.
void InstallBreakSignals();

}  // namespace platform
