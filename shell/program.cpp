#include "shell/program.h"

#include <exception>
#include <new>
#include <string>

#include "platform/runtime.h"
#include "shell/main_flow.h"

namespace shell {

int RunProgram() {
  try {
    StartModules();
    MainFlow();
  } catch (const platform::ProgramEnd& end) {
    return platform::Terminate(end.code, 0, {});
  } catch (const platform::RunTimeError& error) {
    return platform::Terminate(error.code(), error.location(), error.detail());
  } catch (const std::bad_alloc&) {
    // Out of memory (a file too big to hold): a run-time error like any other, so the
    // exit handlers still run.
    return platform::Terminate(platform::kHeapOverflow, platform::OperationCode("shell.RunProgram"),
                               "not enough memory");
  } catch (const std::exception& e) {
    return platform::Terminate(platform::kUnexpectedFailure, platform::OperationCode("shell.RunProgram"),
                               std::string("unexpected failure: ") + e.what());
  }
}

}  // namespace shell
