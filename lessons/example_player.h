#pragma once
// "Show Me!": the example menu of one example script file and the playing of one example.
#include <string>
#include <string_view>

#include "display/graphics.h"
#include "lessons/example_script.h"

namespace lessons {

// The introduction in an exploding window, then each view rendered in the graphics mode
// with its colour map and commentary; interactive views stay in the viewer until it quits.
void PlayExample(const Example& example, display::GraphicsMode mode);

// A short message in a window over the header; returns on a key.
void ShowLessonProblem(std::string_view title, std::string_view text);

}  // namespace lessons
