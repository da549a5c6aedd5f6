#pragma once
#include <string>

namespace lessons {

// "Teach Me!": the lesson menu.
void TeachMeMenu();
// "Show Me!": the examples of one example script file.
void RunExampleFile(const std::string& fileName);

}  // namespace lessons
