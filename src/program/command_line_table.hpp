// The command line as one table: each row is an option, a command word, or both, with its help
// and what it sets. The parser, the usage, --help and the manual's test all read it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "program/command_line.hpp"

namespace hw {

// A set of actions.
class Actions {
 public:
  constexpr Actions(std::initializer_list<Action> actions) {
    for (const Action action : actions) bits_ |= bit(action);
  }
  static constexpr Actions all() { return Actions(~std::uint32_t{0}); }
  constexpr bool has(Action action) const { return (bits_ & bit(action)) != 0; }

 private:
  constexpr explicit Actions(std::uint32_t bits) : bits_(bits) {}
  static constexpr std::uint32_t bit(Action action) {
    return std::uint32_t{1} << static_cast<unsigned>(action);
  }
  std::uint32_t bits_ = 0;
};
static_assert(action_count <= 32, "Actions keeps one bit per action");

// A row that chooses an action: the command word or option names it.
struct Chooses {
  Action action = Action::play;
  // An action that outranks the others is done whatever else the line asks (--help 2 over
  // --version 1 over the rest, 0).
  int rank = 0;
  // How many words the command takes after its name, and what they are, for the usage.
  std::size_t fewest_words = 0;
  std::size_t most_words = 0;
  std::string_view words_name{};
};

// What a row sets: an action, a flag of the command, or a value added to a list of them (the
// option then takes a value). A new kind of row is one more type here, and the parser's visitor
// will not compile until it is handled.
using Effect = std::variant<Chooses, bool Command::*, std::vector<std::string> Command::*>;

struct CommandLineRow {
  std::string_view word{};         // the command word, "list"; empty when it is an option only
  std::string_view long_name{};    // "list" for --list; empty for a command word only
  char short_name = '\0';          // 'C' for -C
  std::string_view system_word{};  // a name on this system alone: "/?" for --help on Windows
  std::string_view value{};        // the value's name in the usage and help, "DIR"
  std::string_view needs{};        // what the value is, for "option '-C' needs a folder"
  std::string_view help{};         // its lines in --help, '\n' between lines
  Effect effect{};
  // The actions it does something for, where the usage shows it.
  Actions used_by = Actions::all();
  // Given with another action, it is refused with a line naming it. (-C and --no-record are
  // taken with every action, as they always were; --help and --version outrank them all.)
  bool refused_elsewhere = false;
};

// The rows in the order of --help.
std::span<const CommandLineRow> command_line_table();

// The arguments read by `table`; parse_command_line reads the program's own.
std::variant<Command, UsageError> parse_command_line(std::span<const std::string_view> arguments,
                                                     std::span<const CommandLineRow> table);

}  // namespace hw
