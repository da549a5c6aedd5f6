#include "shell/main_flow.h"

namespace shell {

void InstallTitleGlyphs() {}

}  // namespace shell
