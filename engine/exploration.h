#pragma once
#include "engine/fractal_view.h"

namespace engine {

// Renders the view, hands it to the viewer, renders each zoomed window, until the user leaves.
void RunExploration(FractalView view);
// Appends "#" and the view's line to "debug.out".
void AppendDebugRecord(const FractalView& view);

}  // namespace engine
