#include "program/command_line_help.hpp"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "missions/record_location.hpp"
#include "program/command_line_table.hpp"
#include "text/terminal_text.hpp"

#ifndef HANGARWRIGHT_VERSION
#error "HANGARWRIGHT_VERSION is set by the build"
#endif

namespace hw {
namespace {

using Table = std::span<const CommandLineRow>;

constexpr std::string_view usage_start = "Usage: ";
constexpr std::string_view usage_next = "       ";
constexpr std::size_t help_column = 27;  // where the help of an option begins
constexpr std::size_t line_limit = 79;

bool chooses(const CommandLineRow& row) {
  return std::holds_alternative<Chooses>(row.effect);
}

// The options that do something for `action`: a bit for each row.
std::uint64_t options_of(Table table, Action action) {
  std::uint64_t options = 0;
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (!chooses(table[i]) && table[i].used_by.has(action)) options |= std::uint64_t{1} << i;
  }
  return options;
}

// "-C DIR", "--dry-run": an option as the usage shows it.
std::string usage_form(const CommandLineRow& row) {
  std::string form =
      row.short_name != '\0' ? std::string{'-', row.short_name} : "--" + std::string(row.long_name);
  if (!row.value.empty()) form += " " + std::string(row.value);
  return form;
}

// "--list", or "set TARGET... CRAFT" for a command that has no option.
std::string choice_form(const CommandLineRow& row) {
  if (!row.long_name.empty()) return "--" + std::string(row.long_name);
  const std::string_view words = std::get<Chooses>(row.effect).words_name;
  return std::string(row.word) + (words.empty() ? "" : " ") + std::string(words);
}

// One form of the usage: the options it takes and the actions that share them.
struct Form {
  std::uint64_t options = 0;
  std::vector<const CommandLineRow*> choices;
};

// The menus first, then each set of actions that take the same options, in the table's order.
std::vector<Form> forms_of(Table table) {
  std::vector<Form> forms{{options_of(table, Action::play), {}}};
  for (const CommandLineRow& row : table) {
    if (!chooses(row)) continue;
    const std::uint64_t options = options_of(table, std::get<Chooses>(row.effect).action);
    std::size_t at = 1;
    while (at < forms.size() && forms[at].options != options) ++at;
    if (at == forms.size()) forms.push_back({options, {}});
    forms[at].choices.push_back(&row);
  }
  return forms;
}

std::string form_line(Table table, const Form& form) {
  std::string line = "hangarwright";
  for (std::size_t i = 0; i < table.size(); ++i) {
    if ((form.options >> i & 1U) != 0) line += " [" + usage_form(table[i]) + "]";
  }
  std::string choices;
  for (const CommandLineRow* row : form.choices) {
    choices += (choices.empty() ? "" : " | ") + choice_form(*row);
  }
  if (choices.empty()) return line + "\n";
  if (usage_next.size() + line.size() + 1 + choices.size() <= line_limit) {
    return line + " " + choices + "\n";
  }
  // Too long for one line, the choices go under the options, as many a line as fit.
  const std::string indent(usage_next.size() + 13, ' ');
  std::string text = line + "\n" + indent;
  std::size_t width = indent.size();
  for (std::size_t i = 0; i < form.choices.size(); ++i) {
    const std::string choice = choice_form(*form.choices[i]);
    if (i > 0 && width + 3 + choice.size() > line_limit) {
      text += "\n";
      text += indent;
      text += "| ";
      text += choice;
      width = indent.size() + 2 + choice.size();
    } else {
      text += (i > 0 ? " | " : "") + choice;
      width += (i > 0 ? 3 : 0) + choice.size();
    }
  }
  return text + "\n";
}

// "-C DIR, --directory=DIR", "--list": a row's names in --help. An action's other names follow
// its help instead: "(also -h)".
std::string help_names(const CommandLineRow& row) {
  if (row.long_name.empty()) return choice_form(row);
  std::string names = row.short_name != '\0' && !chooses(row) ? usage_form(row) + ", " : "";
  names += "--" + std::string(row.long_name);
  return row.value.empty() ? names : names + "=" + std::string(row.value);
}

std::string other_names(const CommandLineRow& row) {
  std::vector<std::string> names;
  if (row.short_name != '\0' && chooses(row)) names.push_back(std::string{'-', row.short_name});
  if (!row.system_word.empty()) names.emplace_back(row.system_word);
  if (names.empty()) return {};
  std::string text = " (also " + names.front();
  for (std::size_t i = 1; i < names.size(); ++i) text += ", " + names[i];
  return text + ")";
}

// "  -C DIR, --directory=DIR  work on ...", each further line of its help under the first.
std::string help_lines(const CommandLineRow& row) {
  const std::string names = "  " + help_names(row);
  const std::string indent(help_column, ' ');
  // Names too long for the column have their help on the next line.
  std::string text = names.size() + 2 > help_column
                         ? names + "\n" + indent
                         : names + std::string(help_column - names.size(), ' ');
  std::string_view help = row.help;
  std::string after_first = other_names(row);
  for (std::size_t end = help.find('\n'); end != std::string_view::npos; end = help.find('\n')) {
    text.append(help.substr(0, end)).append(after_first).append("\n").append(indent);
    after_first.clear();
    help = help.substr(end + 1);
  }
  return text + std::string(help) + after_first + "\n";
}

// `words` joined by ", " and broken into lines of at most line_limit.
std::string wrapped(std::string_view start, const std::vector<std::string>& words,
                    std::string_view end) {
  std::string text;
  std::string line(start);
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string word = words[i] + (i + 1 == words.size() ? std::string(end) : ",");
    if (line.size() + 1 + word.size() > line_limit) {
      text += line + "\n";
      line = word;
    } else {
      line += (line.empty() ? "" : " ") + word;
    }
  }
  return text + line + "\n";
}

// The command words, each the same as the option of its name.
std::string commands_text(Table table) {
  std::vector<std::string> words;
  for (const CommandLineRow& row : table) {
    if (!row.word.empty() && !row.long_name.empty()) words.emplace_back(row.word);
  }
  return "Each option that chooses what to do is also a command of the same name, as in\n" +
         wrapped("'hangarwright -C DIR undo --dry-run':", words, ".");
}

// The lines of --help that differ by system, in the order of System.
struct SystemLines {
  std::string_view installs;  // where the search looks
  std::string_view status_2;  // what ends with status 2
};
constexpr std::array<SystemLines, 2> system_lines{{
    {"installs (Steam, GOG, retail CD, Wine) and offers the mission folders found.\n",
     "entered, TERM=dumb, or several installs found with no terminal to choose on.\n"},
    {"installs (Steam, GOG, retail CD) and offers the mission folders found.\n",
     "entered, or several installs found with no console to choose on.\n"},
}};

}  // namespace

std::string usage_text() {
  const Table table = command_line_table();
  std::string text;
  for (const Form& form : forms_of(table)) {
    text += std::string(text.empty() ? usage_start : usage_next) + form_line(table, form);
  }
  return text + std::string(usage_next) + "hangarwright COMMAND [OPTIONS]\n";
}

std::string help_text(System system, std::string_view record_location) {
  const Table table = command_line_table();
  const SystemLines& lines = system_lines[static_cast<std::size_t>(system)];
  std::string options;
  for (const CommandLineRow& row : table) options += help_lines(row);
  return usage_text() +
         "Changes which craft the player flies in the mission files of TIE Fighter, and\n"
         "whether it carries a tractor beam, through full-screen menus.\n"
         "\n" +
         options + "\n" + commands_text(table) +
         "\n"
         "Run it in the game's mission folder, the one holding B1M1FM.TIE and HF1W.TIE,\n"
         "or name that folder with -C. Started anywhere else, it looks for the game's\n" +
         std::string(lines.installs) +
         "Back that folder up before changing anything.\n"
         "Both editions are known: the 1994 edition's 60 mission files, and the 105 of\n"
         "the 13-battle editions (1995 CD, 1998 Windows), whose battles 8 to 13, Combat\n"
         "Chamber set 7 and Missile Boat the menus offer when their files are there.\n"
         "Every change is noted first in the change record, so --undo can take it back:\n"
         "  " +
         std::string(record_location) +
         "\n"
         "Long options may be shortened where that is unambiguous.\n"
         "Exit status: 0 done, 1 a file could not be changed, --list found a problem or\n"
         "no file of the game was found, 2 a wrong command line, a folder that cannot be\n" +
         std::string(lines.status_2);
}

std::string help_text() {
#ifdef _WIN32
  constexpr System here = System::windows;
#else
  constexpr System here = System::posix;
#endif
  return help_text(here, platform::record_location());
}

std::string version_text() {
  return "hangarwright " HANGARWRIGHT_VERSION
         "\n"
         "Copyright (C) 2026 The Hangarwright developers\n"
         "License MIT: <https://opensource.org/licenses/MIT>\n"
         "This is free software: you are free to change and redistribute it.\n"
         "There is NO WARRANTY, to the extent permitted by law.\n";
}

std::string usage_error_text(const UsageError& error) {
  // Words of the command line are quoted through the escaper; this is the last guard.
  return "hangarwright: " + text::printable(error.message, text::Backslash::kept) +
         "\nTry 'hangarwright --help' for more.\n";
}

}  // namespace hw
