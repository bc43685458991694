// Hangarwright: changes which craft the player flies, and whether it carries a tractor beam, in
// the mission files of the current directory.
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <string>

#include "screen_loop.hpp"
#include "shell/console.hpp"
#include "shell/random.hpp"
#include "shell/terminal_posix.hpp"

int main() {
  hw::SeededRandom random(hw::seed_from_time_of_day());
  std::string failure;
  {
    hw::PosixTerminal terminal(STDIN_FILENO, STDOUT_FILENO);
    hw::Console console(terminal);
    hw::Session session{console, random};
    try {
      hw::run_screens(session);
    } catch (const std::exception& error) {
      failure = error.what();
      if (console.mid_line()) terminal.write("\r\n");
    }
    // Leaving this block gives the terminal back before any message is printed.
  }
  if (!failure.empty()) {
    std::fprintf(stderr, "hangarwright: %s\n", failure.c_str());
    return 1;
  }
  return 0;
}
