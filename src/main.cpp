// Hangarwright: changes which craft the player flies, and whether it carries a tractor beam, in
// the mission files of the current directory.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "screen_loop.hpp"
#include "shell/command_line.hpp"
#include "shell/console.hpp"
#include "shell/mission_list.hpp"
#include "shell/random.hpp"
#include "shell/terminal_posix.hpp"

namespace {

// The menus, until the user leaves them or a file operation fails.
int play() {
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

// Standard output that cannot be written (a full disk, a closed pipe) is a failure, not success.
int print(const std::string& text, int status) {
  if (std::fputs(text.c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
    std::fprintf(stderr, "hangarwright: cannot write the output: %s\n", std::strerror(errno));
    return 1;
  }
  return status;
}

int run(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  const auto parsed = hw::parse_command_line(arguments);
  if (const auto* error = std::get_if<hw::UsageError>(&parsed)) {
    std::fputs(hw::usage_error_text(*error).c_str(), stderr);
    return 2;
  }
  const hw::Command& command = std::get<hw::Command>(parsed);
  if (command.action == hw::Action::help) return print(hw::help_text(), 0);
  if (command.action == hw::Action::version) return print(hw::version_text(), 0);

  for (const std::string& directory : command.directories) {
    if (::chdir(directory.c_str()) != 0) {
      std::fprintf(stderr, "hangarwright: cannot work in %s: %s\n", hw::quoted(directory).c_str(),
                   std::strerror(errno));
      return 2;
    }
  }

  if (command.action == hw::Action::list) {
    const std::vector<hw::ListedMission> missions = hw::inspect_all_missions();
    return print(hw::format_mission_list(missions), hw::all_sound(missions) ? 0 : 1);
  }
  return play();
}

}  // namespace

int main(int argc, char** argv) {
  hw::open_closed_standard_descriptors();
  try {
    return run(argc, argv);
  } catch (const std::exception& error) {  // out of memory, or a failure outside the menus
    std::fprintf(stderr, "hangarwright: %s\n", error.what());
    return 1;
  }
}
