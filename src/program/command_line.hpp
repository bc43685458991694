// The command line: what the program was asked to do, decided before it does anything.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace hw {

// What a run does: the menus, or one command. The command line's table names each, and main
// runs each through its table of {action, function}, both in this order.
enum class Action { play, list, help, version, undo, redo, history, restore_defaults, find };
// The last action above: the tables check that they hold one row for each.
inline constexpr Action last_action = Action::find;
inline constexpr std::size_t action_count = static_cast<std::size_t>(last_action) + 1;

struct Command {
  Action action = Action::play;
  // The folders of -C, in the order given; each is entered from the one before.
  std::vector<std::string> directories;
  bool dry_run = false;    // --undo, --redo and --restore-defaults say what they would change
  bool no_record = false;  // changes are made without a record
  // The words given to the command after its name, for a command that takes words.
  std::vector<std::string> words{};
  friend bool operator==(const Command&, const Command&) = default;
};

struct UsageError {
  std::string message;  // "unknown option '--lsit'"
  friend bool operator==(const UsageError&, const UsageError&) = default;
};

// The arguments after the program name, by the usual conventions: a command word
// ("hangarwright list", the same as "--list") with the words it takes, and options before or
// after it. Long options may be abbreviated where that is unambiguous and take their value as
// "--directory=DIR" or as the next word, "-C DIR" or "-CDIR", and "--" ends the options. --help
// wins over --version, and both over the rest.
std::variant<Command, UsageError> parse_command_line(std::span<const std::string_view> arguments);

}  // namespace hw
