// The number prompts' readers: an empty answer keeps the default, anything that is not
// exactly a number gives 0.
#include <string>

#include "lessons/text_reader.h"
#include "platform/console.h"
#include "shell/play_dialog.h"

namespace shell {
namespace {

namespace con = platform::console;

// One line typed at the console, with earlier type-ahead thrown away first.
std::string ReadAnswer() {
  con::FlushInput();
  return con::ReadLine();
}

std::string WithoutLeadingBlanks(const std::string& line) {
  const size_t start = line.find_first_not_of(' ');
  return start == std::string::npos ? std::string() : line.substr(start);
}

}  // namespace

long double ReadRealDefault(long double defaultValue) {
  const std::string line = ReadAnswer();
  if (line.empty()) return defaultValue;
  long double value = 0;
  return lessons::ParseReal(WithoutLeadingBlanks(line), value) ? value : 0.0L;
}

int32_t ReadIntDefault(int32_t defaultValue) {
  const std::string line = ReadAnswer();
  if (line.empty()) return defaultValue;
  int32_t value = 0;
  return lessons::ParseInteger(WithoutLeadingBlanks(line), value) ? value : 0;
}

}  // namespace shell
