#pragma once

namespace platform {

// Puts the whole virtual PC back to its power-on state: adapter (with the higher modes
// available), console, keyboard, mouse driver and run time. Tests and fuzz targets start
// each case from it.
void ResetVirtualPc();

}  // namespace platform
