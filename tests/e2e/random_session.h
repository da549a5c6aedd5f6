#pragma once
// Seeded random sessions for the headless program: each episode starts the program, goes
// to one screen on purpose (a lesson, an example, the Play dialog) and then presses keys
// and moves and clicks the mouse at random until its script runs out.
#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

struct Episode {
  std::string script;         // headless input script
  int events = 0;             // keys typed and mouse moves, presses and releases
  bool debugLog = false;      // run with "-debug"
  bool mayDelete = false;     // Del and later Y were pressed: a listed file may be gone
};

// Where an episode goes first: the keys after the title screen.
struct Goal {
  std::string keys;  // input script lines
};

// The goals every session visits: the five lessons and "Other", each example of each
// script (examples[i] is the number of examples of the i-th script, by initial), and the
// three fractal kinds of the Play dialog.
std::vector<Goal> SessionGoals(const std::vector<std::pair<char, int>>& examplesByInitial);

// Episodes for the goals in turn, starting at goal `firstGoal`, each with about
// `eventsPerEpisode` random events after its goal; the same seed gives the same episodes.
class SessionGenerator {
 public:
  SessionGenerator(uint64_t seed, std::vector<Goal> goals, size_t firstGoal, int eventsPerEpisode);
  Episode Next();

 private:
  uint64_t state_;
  std::vector<Goal> goals_;
  size_t next_;
  int eventsPerEpisode_;
};

}  // namespace testing_support
