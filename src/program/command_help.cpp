/*
 * Builds the help of one command from two tables. The command line's table gives the usage line,
 * the summary and the options shared between actions, while the write commands' table gives the
 * options that belong to commands such as set and beam. command_help_text finds the row and puts
 * these parts together in order, and the helpers above it filter the rows and lay them out in
 * columns. A heading over a list of options is printed only when the list has entries.
 */
#include "program/command_help.hpp"

#include "program/command_line_table.hpp"
#include "program/craft_words.hpp"
#include "program/write_words.hpp"

namespace hw {
namespace {

constexpr std::size_t help_column = 27;  // as in --help

std::optional<WriteCommand> write_command_of(Action action) {
  // Without a default, a compiler can warn when a new action is not sorted here.
  switch (action) {
    case Action::set:
      return WriteCommand::set;
    case Action::beam:
      return WriteCommand::beam;
    case Action::randomize:
      return WriteCommand::randomize;
    case Action::restore_defaults:
      return WriteCommand::restore_defaults;
    case Action::play:
    case Action::list:
    case Action::help:
    case Action::version:
    case Action::undo:
    case Action::redo:
    case Action::history:
    case Action::find:
      return std::nullopt;
  }
  return std::nullopt;
}

// "  --battle N               the missions of battle N", further lines under the first.
std::string option_line(const std::string& form, std::string_view help) {
  std::string text = "  " + form;
  // The help starts at column 27, or one blank after a form too long for that: 12 characters are
  // padded to 27, but 32 only to 33.
  text.resize(std::max(text.size() + 1, help_column), ' ');
  for (const char c : help) {
    text += c;
    if (c == '\n') text += std::string(help_column, ' ');
  }
  return text + "\n";
}

// `text` in lines of at most 79 columns, broken at spaces, each indented by two.
std::string wrapped(std::string_view text) {
  std::string out;
  // One blank here and one before each word make the indent of two.
  std::string line = " ";
  std::size_t start = 0;
  while (start < text.size()) {
    // After the last word find gives npos; the size replaces it, so start then passes the end and
    // the loop stops.
    const std::size_t end = std::min(text.find(' ', start), text.size());
    const std::string_view word = text.substr(start, end - start);
    if (line.size() + 1 + word.size() > 79) {
      out += line + "\n";
      line = " ";
    }
    line += " " + std::string(word);
    start = end + 1;
  }
  return out + line + "\n";
}

std::string global_options(Action action) {
  std::string text;
  for (const CommandLineRow& row : command_line_table()) {
    // Rows that choose an action are commands themselves, so only the options used with this one
    // are listed.
    if (std::holds_alternative<Chooses>(row.effect) || !row.used_by.has(action)) continue;
    std::string form = row.short_name != '\0'
                           ? std::string{'-', row.short_name} + " " + std::string(row.value) + ", "
                           : std::string();
    form += "--" + std::string(row.long_name);
    if (!row.value.empty()) form += "=" + std::string(row.value);
    text += option_line(form, row.help);
  }
  return text;
}

// `targets` picks one half of the command's options: those that name missions, listed under
// TARGET, or the rest, listed under their own heading.
std::string own_options(WriteCommand command, bool targets) {
  std::string text;
  for (const CommandOption& option : command_options()) {
    if (!goes_with(option, command) || option.names_targets != targets) continue;
    std::string form = "--" + std::string(option.name);
    if (!option.value.empty()) form += " " + std::string(option.value);
    text += option_line(form, option.help);
  }
  return text;
}

std::string write_command_help(WriteCommand command) {
  std::string text =
      "\nTARGET is a mission by the name players use (B3M2, b3m2, B3M2BM.TIE, HD1W),\n"
      "or one of these; name each mission once:\n" +
      own_options(command, true);
  if (command == WriteCommand::set) {
    text +=
        "\nCRAFT is a craft's name in any case, with or without \"TIE\", or a word of it\n"
        "(defender, \"TIE Defender\", gunboat, missile-boat):\n" +
        wrapped(craft_names_of(Edition::thirteen_battles) +
                "; the Missile Boat only in the 13-battle editions.");
  }
  const std::string own = own_options(command, false);
  if (!own.empty()) text += "\nIts options:\n" + own;
  return text;
}

}  // namespace

std::optional<std::string> command_help_text(std::string_view word) {
  for (const CommandLineRow& row : command_line_table()) {
    const auto* chooses = std::get_if<Chooses>(&row.effect);
    // Rows without a command word are passed over first, so an empty `word` matches nothing.
    if (chooses == nullptr || row.word.empty() || row.word != word) continue;
    std::string text = "Usage: hangarwright " + std::string(row.word);
    if (!chooses->words_name.empty()) text += " " + std::string(chooses->words_name);
    text += " [OPTIONS]\n";
    std::string help(row.help);
    // The table breaks its help for the column of --help; here it runs on as one sentence.
    for (char& c : help) c = c == '\n' ? ' ' : c;
    // Needs help that begins with a lower-case ASCII letter: 'l' becomes 'L'.
    help[0] = static_cast<char>(help[0] - 'a' + 'A');
    text += help + ".\n";
    // Actions such as list and undo have no write command and go straight to the shared options.
    if (const std::optional<WriteCommand> command = write_command_of(chooses->action)) {
      text += write_command_help(*command);
    }
    const std::string global = global_options(chooses->action);
    if (!global.empty()) text += "\nOptions:\n" + global;
    return text;
  }
  return std::nullopt;
}

std::string command_words_text() {
  std::string text;
  for (const CommandLineRow& row : command_line_table()) {
    if (row.word.empty() || !std::holds_alternative<Chooses>(row.effect)) continue;
    text += (text.empty() ? "" : ", ") + std::string(row.word);
  }
  return text;
}

}  // namespace hw
