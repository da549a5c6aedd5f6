#include "shell/program.h"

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
  }
}

}  // namespace shell
