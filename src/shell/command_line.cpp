/*
 * Turns the program's arguments into a Command or a UsageError, and builds the texts for help,
 * version and errors. Parsing enters no folder: it collects the directories in order and notes the
 * flags, and the action is settled after the last argument. The first bad argument ends parsing at
 * once, so an error outranks even a --help before it.
 */
#include "shell/command_line.hpp"

#ifndef HANGARWRIGHT_VERSION
#error "HANGARWRIGHT_VERSION is set by the build"
#endif

namespace hw {
namespace {

constexpr std::string_view usage_lines =
    "Usage: hangarwright [-C DIR] [--list]\n"
    "       hangarwright --help | --version\n";

}  // namespace

std::variant<Command, UsageError> parse_command_line(std::span<const std::string_view> arguments) {
  Command command;
  bool help = false;
  bool version = false;
  bool list = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    if (argument == "--help") {
      help = true;
    } else if (argument == "--version") {
      version = true;
    } else if (argument == "--list") {
      list = true;
    } else if (argument == "-C" || argument == "--directory") {
      // Keeps the read of the next argument in range when the option comes last.
      if (i + 1 == arguments.size()) {
        return UsageError{"option " + quoted(argument) + " needs a folder"};
      }
      // The value is consumed whatever it looks like: "-C --list" names a folder "--list" and
      // leaves the list flag unset.
      command.directories.emplace_back(arguments[++i]);
    } else if (argument.starts_with("--directory=")) {
      command.directories.emplace_back(argument.substr(std::string_view("--directory=").size()));
    } else if (argument.starts_with("-C")) {
      // The exact "-C" was matched earlier, so something follows the two letters here: "-Cgames"
      // gives "games".
      command.directories.emplace_back(argument.substr(2));
    } else if (argument.starts_with("-") && argument != "-") {
      return UsageError{"unknown option " + quoted(argument)};
    } else {
      return UsageError{"unexpected argument " + quoted(argument)};
    }
  }
  if (help) {
    command.action = Action::help;
  } else if (version) {
    command.action = Action::version;
  } else if (list) {
    command.action = Action::list;
  }
  return command;
}

std::string help_text() {
  return std::string(usage_lines) +
         "Changes which craft the player flies in the mission files of TIE Fighter, and\n"
         "whether it carries a tractor beam, through full-screen menus.\n"
         "\n"
         "  -C DIR, --directory DIR  work on the mission files in DIR as if started there\n"
         "  --list                   list the 60 missions and the craft they hold now\n"
         "  --help                   show this help and exit\n"
         "  --version                show the version and exit\n"
         "\n"
         "Run it in the game's mission folder, the one holding B1M1FM.TIE and HF1W.TIE,\n"
         "or name that folder with -C. Back that folder up before changing anything.\n"
         "Exit status: 0 done, 1 a file could not be changed or --list found a problem,\n"
         "2 a wrong command line or a folder that cannot be entered.\n";
}

std::string version_text() {
  // Adjacent literals are joined at compile time, so HANGARWRIGHT_VERSION has to be a string
  // literal.
  return "hangarwright " HANGARWRIGHT_VERSION "\n";
}

std::string usage_error_text(const UsageError& error) {
  return "hangarwright: " + error.message + "\n" + std::string(usage_lines) +
         "Try 'hangarwright --help' for more.\n";
}

std::string quoted(std::string_view argument) {
  std::string text = "'";
  for (const char c : argument) {
    // Where char is signed, bytes from 0x80 up would be negative and count as below 0x20; the cast
    // keeps UTF-8 text from turning into question marks.
    const auto byte = static_cast<unsigned char>(c);
    text += (byte < 0x20 || byte == 0x7F) ? '?' : c;
  }
  return text + "'";
}

}  // namespace hw
