// "Teach Me!": five lessons and any help text file of the current folder.
#include "lessons/help_viewer.h"
#include "lessons/lessons.h"
#include "shell/main_flow.h"
#include "utility/file_selector.h"
#include "utility/menu.h"

namespace lessons {

void TeachMeMenu() {
  struct Lesson {
    const char* title;
    const char* file;
  };
  static const Lesson kLessons[] = {{"General Info", "general.ftf"}, {"Creating", "create.ftf"},
                                    {"History", "history.ftf"},      {"Applications", "applic.ftf"},
                                    {"Program Info", "info.ftf"}};
  for (;;) {
    shell::DrawHeader();
    const int16_t choice = utility::MenuSelect(30, 254, 28, "Fractals!",
                                               {{"General Info", 1}, {"Creating", 1}, {"History", 1},
                                                {"Applications", 1}, {"Program Info", 9}, {"Other", 1},
                                                {"Exit", 2}});
    if (choice >= 1 && choice <= 5) {
      ShowHelpFile(kLessons[choice - 1].title, kLessons[choice - 1].file);
    } else if (choice == 6) {
      shell::DrawHeader();
      const std::string name = utility::SelectFile("*.ftf", false, 30, 31);
      if (!name.empty()) ShowHelpFile("Other Info", name);
    } else {
      return;  // "Exit" or Escape
    }
  }
}

}  // namespace lessons
