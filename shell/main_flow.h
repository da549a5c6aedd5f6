#pragma once

namespace shell {

// Module start-ups in their fixed order.
void StartModules();
// Start-up screens and the main menu loop; ends through ExitProgram.
[[noreturn]] void MainFlow();
// The two-line header drawn before every menu.
void DrawHeader();
// The seven custom characters of the title (codes 80h, 8Fh..94h).
void InstallTitleGlyphs();
[[noreturn]] void ExitProgram();

}  // namespace shell
