// The command line: what the program was asked to do, decided before it does anything.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace hw {

enum class Action { play, list, help, version, undo, redo, history, restore_defaults, find };

struct Command {
  Action action = Action::play;
  // The folders of -C, in the order given; each is entered from the one before.
  std::vector<std::string> directories;
  bool dry_run = false;    // --undo, --redo and --restore-defaults say what they would change
  bool no_record = false;  // changes are made without a record
  friend bool operator==(const Command&, const Command&) = default;
};

struct UsageError {
  std::string message;  // "unknown option '--lsit'"
  friend bool operator==(const UsageError&, const UsageError&) = default;
};

// The arguments after the program name, by the usual conventions: long options may be
// abbreviated where that is unambiguous and take their value as "--directory=DIR" or as the next
// word, "-C DIR" or "-CDIR", and "--" ends the options. --help wins over --version, and both over
// the rest.
std::variant<Command, UsageError> parse_command_line(std::span<const std::string_view> arguments);

std::string help_text();
std::string version_text();
// The message and where to find more, one line each; for standard error.
std::string usage_error_text(const UsageError& error);

}  // namespace hw
