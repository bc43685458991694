// The command line: what the program was asked to do, decided before it does anything.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace hw {

enum class Action { play, list, help, version };

struct Command {
  Action action = Action::play;
  // The folders of -C, in the order given; each is entered from the one before.
  std::vector<std::string> directories;
  friend bool operator==(const Command&, const Command&) = default;
};

struct UsageError {
  std::string message;  // "unknown option '--lsit'"
  friend bool operator==(const UsageError&, const UsageError&) = default;
};

// The arguments after the program name. --help wins over --version, and both over the rest.
std::variant<Command, UsageError> parse_command_line(std::span<const std::string_view> arguments);

std::string help_text();
std::string version_text();
// The message, a short usage and where to find more; for standard error.
std::string usage_error_text(const UsageError& error);

// An argument in quotes for a message, with control characters shown as '?' so an argument can
// never send sequences to the terminal.
std::string quoted(std::string_view argument);

}  // namespace hw
