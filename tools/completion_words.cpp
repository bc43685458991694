/*
 * Gathers plain strings for completion from the command-line table, the write-command options, the
 * craft list and the mission catalogue. A single pass over the table in completion_words turns a
 * row that chooses an action and has a word into a command, and adds the spellings of a row that
 * takes a value to the valued list. The helpers find a command's options by filtering that same
 * table by action, then add the write options when its word names a write command. The result owns
 * copies of its strings and keeps no view into the tables.
 */
#include "completion_words.hpp"

#include <optional>

#include "missions/catalogue.hpp"
#include "missions/crafts.hpp"
#include "program/command_line_table.hpp"
#include "program/command_targets.hpp"
#include "program/write_words.hpp"
#include "text/ascii_case.hpp"

namespace hw::completion {
namespace {

std::string first_line(std::string_view help) {
  // Without a newline, find gives npos and substr keeps the whole text.
  return std::string(help.substr(0, help.find('\n')));
}

std::optional<WriteCommand> write_command_of(std::string_view word) {
  for (const WriteCommand command : {WriteCommand::set, WriteCommand::beam, WriteCommand::randomize,
                                     WriteCommand::restore_defaults}) {
    if (command_word(command) == word) return command;
  }
  return std::nullopt;
}

std::vector<Word> global_options(Action action, bool every) {
  std::vector<Word> options;
  for (const CommandLineRow& row : command_line_table()) {
    // A row that chooses an action by its word alone has no dashed spelling to offer.
    if (std::holds_alternative<Chooses>(row.effect) && row.long_name.empty()) continue;
    // With every set, the action argument is ignored and options that choose an action stay in;
    // otherwise only options used by this action remain.
    if (!every && (std::holds_alternative<Chooses>(row.effect) || !row.used_by.has(action))) {
      continue;
    }
    if (row.short_name != '\0') options.push_back({std::string{'-', row.short_name}, ""});
    if (!row.long_name.empty()) {
      options.push_back({"--" + std::string(row.long_name), first_line(row.help)});
    }
  }
  return options;
}

CommandWords command_of(const CommandLineRow& row, const Chooses& chooses) {
  CommandWords command{std::string(row.word), first_line(row.help),
                       global_options(chooses.action, false)};
  command.takes_command = chooses.action == Action::help;
  // Any other word leaves takes_targets and takes_craft false and gains no further options.
  if (const std::optional<WriteCommand> writes = write_command_of(row.word)) {
    command.takes_targets = true;
    command.takes_craft = *writes == WriteCommand::set;
    for (const CommandOption& option : command_options()) {
      if (goes_with(option, *writes)) {
        command.options.push_back({"--" + std::string(option.name), first_line(option.help)});
      }
    }
  }
  return command;
}

std::vector<std::string> numbers(int last) {
  std::vector<std::string> out;
  for (int i = 1; i <= last; ++i) out.push_back(std::to_string(i));
  return out;
}

}  // namespace

Words completion_words() {
  Words words;
  for (const CommandLineRow& row : command_line_table()) {
    const auto* chooses = std::get_if<Chooses>(&row.effect);
    if (chooses != nullptr && !row.word.empty())
      words.commands.push_back(command_of(row, *chooses));
    if (!row.value.empty()) {
      if (row.short_name != '\0') words.valued.push_back(std::string{'-', row.short_name});
      words.valued.push_back("--" + std::string(row.long_name));
    }
  }
  words.options = global_options(Action::play, true);
  for (const CommandOption& option : command_options()) {
    if (!option.value.empty()) words.valued.push_back("--" + std::string(option.name));
  }
  constexpr Edition all = Edition::thirteen_battles;
  for (const auto& targets : {all_campaign_targets(all), all_chamber_targets(all)}) {
    for (const MissionTarget& target : targets) words.missions.push_back(mission_name(target));
  }
  for (const Craft& craft : crafts) {
    std::string name = text::ascii_lowered(craft.name);
    // The prefix must go while its space is still a space: TIE Fighter becomes tie fighter, then
    // fighter, while Missile Boat becomes missile-boat.
    if (name.starts_with("tie ")) name.erase(0, 4);
    for (char& c : name) c = c == ' ' ? '-' : c;
    words.crafts.push_back(name);
  }
  words.battles = numbers(battles_in(all));
  words.sets = numbers(chamber_sets_in(all));
  return words;
}

}  // namespace hw::completion
