#pragma once

namespace shell {

// Runs the whole program (module start-ups, main flow) and ends it through the exit
// chain; returns the process exit code.
int RunProgram();

}  // namespace shell
