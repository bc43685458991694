// The check that keys a screen does not take change nothing: the same keys run with and without
// the ignored ones typed in between must leave the same output, the same current values and the
// same files, with the screen still waiting.
#pragma once

#include <vector>

#include "shell/screen_id.hpp"
#include "terminal/terminal.hpp"

namespace hw::test {

struct IgnoredCase {
  const char* label;
  ScreenId screen;
  int battle;  // the current battle (or set) and mission the screen starts with
  int mission;
  std::vector<Key> before;   // brings the screen to the point tried
  std::vector<Key> ignored;  // none of these may change anything there
};

// Runs each case twice, in a folder of sample missions, and compares the two runs.
void expect_keys_ignored(const std::vector<IgnoredCase>& cases);

}  // namespace hw::test
