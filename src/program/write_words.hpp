// The words a command that writes takes after its name: targets, a craft, and its own options.
// `hangarwright set --campaign defender --beam`, `hangarwright randomize B3M2 --seed 7`.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "missions/ship_setting.hpp"
#include "program/command_targets.hpp"

namespace hw {

enum class WriteCommand { set, beam, randomize, restore_defaults };

// "set", "beam", "randomize", "restore-defaults".
std::string_view command_word(WriteCommand command);

struct CommandRequest {
  WriteCommand command = WriteCommand::set;
  std::vector<TargetWord> targets;  // as given; none for restore-defaults means every mission
  std::string craft;                // set: the craft's words, as given
  // set: --beam 1, --no-beam 0, neither left as it is; beam: 1, or 0 with --remove.
  std::optional<BeamFlag> beam;
  bool beams = true;                  // randomize: --beams (the default) or --no-beams
  std::optional<std::uint64_t> seed;  // randomize: --seed N
  friend bool operator==(const CommandRequest&, const CommandRequest&) = default;
};

struct CommandWordsError {
  std::string message;  // one line naming the word and what would be accepted
  friend bool operator==(const CommandWordsError&, const CommandWordsError&) = default;
};

// The words after the command's name. Options may come before, between or after the other words,
// as "--battle 3" or "--battle=3"; "--" ends them. Words that name no mission are the craft's
// (`set B3M2 tie defender`); for another command they are refused.
std::variant<CommandRequest, CommandWordsError> parse_command_words(
    WriteCommand command, std::span<const std::string_view> words);

// The options of the write commands, for the usage and completion: "--battle N" and so on, each
// with the commands it goes with.
struct CommandOption {
  std::string_view name;   // "battle", for --battle
  std::string_view value;  // "N" when it takes a number
  std::span<const WriteCommand> commands;
  std::string_view help;
  bool names_targets = false;  // --battle, --campaign, --set, --chamber
};
bool goes_with(const CommandOption& option, WriteCommand command);
std::span<const CommandOption> command_options();

}  // namespace hw
