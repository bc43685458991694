/*
 * Looks at standard output before TERM, so redirected output is not_a_terminal even under
 * TERM=dumb; an unset TERM counts as a terminal.
 */
#include <unistd.h>

#include <cstdlib>
#include <string_view>

#include "terminal/screen_place.hpp"

namespace hw {

ScreenPlace standard_screen_place() {
  if (!isatty(STDOUT_FILENO)) return ScreenPlace::not_a_terminal;
  const char* term = std::getenv("TERM");
  if (term != nullptr && std::string_view(term) == "dumb") return ScreenPlace::dumb_terminal;
  return ScreenPlace::terminal;
}

}  // namespace hw
