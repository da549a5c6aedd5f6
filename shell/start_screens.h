#pragma once
// The screens before the title: the warning for a display without the higher resolutions
// and the splash picture.
namespace shell {

// The seven warning lines, then waits until the user ends an input line.
void WarnWithoutVesa();
// "vtml640.pcx" in 640 x 480, else "vtml.pcx" in 320 x 200, faded in, until a key; goes on
// without a picture when neither can be shown (the error lines then shown in the start-up
// colours). Leaves the graphics mode open.
void ShowSplash();

}  // namespace shell
