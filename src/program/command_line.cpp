#include "program/command_line.hpp"

#include <algorithm>
#include <array>
#include <optional>

#include "missions/record_location.hpp"
#include "program/quoted_argument.hpp"

#ifndef HANGARWRIGHT_VERSION
#error "HANGARWRIGHT_VERSION is set by the build"
#endif

namespace hw {
namespace {

// The same forms as the manual's SYNOPSIS.
constexpr std::string_view usage_lines =
    "Usage: hangarwright [-C DIR] [--no-record]\n"
    "       hangarwright [-C DIR] --list | --history\n"
    "       hangarwright [-C DIR] [--dry-run] [--no-record]\n"
    "                    --undo | --redo | --restore-defaults\n"
    "       hangarwright --find | --help | --version\n";

enum class Option {
  help,
  version,
  list,
  directory,
  undo,
  redo,
  history,
  restore_defaults,
  dry_run,
  no_record,
  find
};

struct LongOption {
  std::string_view name;
  Option option;
  bool takes_folder;
};

// In the order of --help.
constexpr std::array<LongOption, 11> long_options{{
    {"directory", Option::directory, true},
    {"list", Option::list, false},
    {"undo", Option::undo, false},
    {"redo", Option::redo, false},
    {"history", Option::history, false},
    {"restore-defaults", Option::restore_defaults, false},
    {"dry-run", Option::dry_run, false},
    {"no-record", Option::no_record, false},
    {"find", Option::find, false},
    {"help", Option::help, false},
    {"version", Option::version, false},
}};

// The option a long name stands for: itself, or the one option it begins.
std::variant<const LongOption*, UsageError> find_long(std::string_view name,
                                                      std::string_view written) {
  std::vector<const LongOption*> candidates;
  for (const LongOption& option : long_options) {
    if (option.name == name) return &option;
    if (option.name.starts_with(name)) candidates.push_back(&option);
  }
  if (candidates.size() == 1 && !name.empty()) return candidates.front();
  if (candidates.size() > 1 && !name.empty()) {
    std::string message = "option " + quoted(written) + " is ambiguous; it could be";
    for (const LongOption* candidate : candidates) {
      message += " '--" + std::string(candidate->name) + "'";
    }
    return UsageError{message};
  }
  return UsageError{"unknown option " + quoted(written)};
}

std::optional<Action> action_of(Option option) {
  switch (option) {
    case Option::list:
      return Action::list;
    case Option::undo:
      return Action::undo;
    case Option::redo:
      return Action::redo;
    case Option::history:
      return Action::history;
    case Option::restore_defaults:
      return Action::restore_defaults;
    case Option::find:
      return Action::find;
    default:
      return std::nullopt;
  }
}

std::string option_name(Action action) {
  switch (action) {
    case Action::list:
      return "'--list'";
    case Action::undo:
      return "'--undo'";
    case Action::redo:
      return "'--redo'";
    case Action::history:
      return "'--history'";
    case Action::restore_defaults:
      return "'--restore-defaults'";
    case Action::find:
      return "'--find'";
    default:
      return "";
  }
}

// One option as written: which, the word it was named by, and a value given in the same word.
struct WrittenOption {
  Option option{};
  std::string_view written;
  std::optional<std::string_view> value;
};

std::variant<WrittenOption, UsageError> read_option(std::string_view argument) {
  WrittenOption read{Option{}, argument, std::nullopt};
  if (argument.starts_with("--")) {
    std::string_view name = argument.substr(2);
    if (const std::size_t equals = name.find('='); equals != std::string_view::npos) {
      read.value = name.substr(equals + 1);
      name = name.substr(0, equals);
      read.written = argument.substr(0, equals + 2);
    }
    const auto found = find_long(name, read.written);
    if (const auto* error = std::get_if<UsageError>(&found)) return *error;
    const LongOption& long_option = *std::get<const LongOption*>(found);
    read.option = long_option.option;
    if (read.value && !long_option.takes_folder) {
      return UsageError{"option '--" + std::string(long_option.name) + "' takes no value"};
    }
    return read;
  }
  if (argument.starts_with("-C")) {
    read.option = Option::directory;
    read.written = "-C";
    if (argument.size() > 2) read.value = argument.substr(2);
    return read;
  }
  return UsageError{"unknown option " + quoted(argument)};
}

// What the options given so far ask for.
struct Asked {
  Command command;
  bool help = false;
  bool version = false;
  std::optional<Action> action;
};

// Takes in one option; `next` gives the word after it, for a folder not given in the same word.
template <typename Next>
std::optional<UsageError> take_option(Asked& asked, const WrittenOption& read, Next&& next) {
  switch (read.option) {
    case Option::help:
      asked.help = true;
      return std::nullopt;
    case Option::version:
      asked.version = true;
      return std::nullopt;
    case Option::dry_run:
      asked.command.dry_run = true;
      return std::nullopt;
    case Option::no_record:
      asked.command.no_record = true;
      return std::nullopt;
    case Option::directory: {
      // The word after the option is the folder, whatever it looks like.
      const std::optional<std::string_view> folder = read.value ? read.value : next();
      if (!folder) return UsageError{"option " + quoted(read.written) + " needs a folder"};
      asked.command.directories.emplace_back(*folder);
      return std::nullopt;
    }
    default: {
      const Action chosen = *action_of(read.option);
      if (asked.action && *asked.action != chosen) {
        return UsageError{"options " + option_name(*asked.action) + " and " + option_name(chosen) +
                          " cannot be used together"};
      }
      asked.action = chosen;
      return std::nullopt;
    }
  }
}

std::variant<Command, UsageError> command_asked(Asked asked) {
  Command& command = asked.command;
  if (asked.help) {
    command.action = Action::help;
  } else if (asked.version) {
    command.action = Action::version;
  } else {
    if (asked.action) command.action = *asked.action;
    // A dry run that went on to the menus would change files after all.
    if (command.dry_run && command.action != Action::undo && command.action != Action::redo &&
        command.action != Action::restore_defaults) {
      return UsageError{
          "option '--dry-run' goes only with '--undo', '--redo' or '--restore-defaults'"};
    }
  }
  return command;
}

}  // namespace

std::variant<Command, UsageError> parse_command_line(std::span<const std::string_view> arguments) {
  Asked asked;
  bool options_ended = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    if (options_ended || argument == "-" || !argument.starts_with("-")) {
      return UsageError{"unexpected argument " + quoted(argument)};
    }
    if (argument == "--") {
      options_ended = true;
      continue;
    }
    const auto read = read_option(argument);
    if (const auto* error = std::get_if<UsageError>(&read)) return *error;
    const auto next = [&]() -> std::optional<std::string_view> {
      if (i + 1 == arguments.size()) return std::nullopt;
      return arguments[++i];
    };
    if (auto error = take_option(asked, std::get<WrittenOption>(read), next)) return *error;
  }
  return command_asked(std::move(asked));
}

std::string help_text() {
  return std::string(usage_lines) +
         "Changes which craft the player flies in the mission files of TIE Fighter, and\n"
         "whether it carries a tractor beam, through full-screen menus.\n"
         "\n"
         "  -C DIR, --directory=DIR  work on the mission files in DIR as if started there\n"
         "  --list                   list the missions and the craft they hold now\n"
         "  --undo                   take back the newest step (one confirmed change, or\n"
         "                           one command that wrote) not yet taken back\n"
         "  --redo                   bring back the step taken back last, unless a change\n"
         "                           was made since\n"
         "  --history                list the recorded steps here, newest first\n"
         "  --restore-defaults       give every mission the craft the game ships with\n"
         "  --dry-run                with --undo, --redo or --restore-defaults, only say\n"
         "                           what would change\n"
         "  --no-record              change files without noting the change in the record\n"
         "  --find                   list the mission folders of the game's installs\n"
         "  --help                   show this help and exit\n"
         "  --version                show the version and exit\n"
         "\n"
         "Run it in the game's mission folder, the one holding B1M1FM.TIE and HF1W.TIE,\n"
         "or name that folder with -C. Started anywhere else, it looks for the game's\n"
         "installs (Steam, GOG, retail CD, Wine) and offers the mission folders found.\n"
         "Back that folder up before changing anything.\n"
         "Both editions are known: the 1994 edition's 60 mission files, and the 105 of\n"
         "the 13-battle editions (1995 CD, 1998 Windows), whose battles 8 to 13, Combat\n"
         "Chamber set 7 and Missile Boat the menus offer when their files are there.\n"
         "Every change is noted first in the change record, so --undo can take it back:\n"
         "  " +
         std::string(platform::record_location()) +
         "\n"
         "Long options may be shortened where that is unambiguous.\n"
         "Exit status: 0 done, 1 a file could not be changed or --list found a problem,\n"
         "2 a wrong command line, a folder that cannot be entered, or TERM=dumb.\n";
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
  return "hangarwright: " + error.message + "\nTry 'hangarwright --help' for more.\n";
}

}  // namespace hw
