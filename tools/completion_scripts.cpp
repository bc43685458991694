#include "completion_scripts.hpp"

#include <algorithm>

namespace hw::completion {
namespace {

constexpr char made[] = "# Made by make_completions from hangarwright's own tables; do not edit.\n";

// `text` in single quotes for any of the three shells: a quote inside is closed, escaped and
// opened again.
std::string quoted(std::string_view text) {
  std::string out = "'";
  for (const char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

std::string joined(const std::vector<std::string>& items, std::string_view between = " ") {
  std::string out;
  for (const std::string& item : items) out += (out.empty() ? "" : std::string(between)) + item;
  return out;
}

std::vector<std::string> texts(const std::vector<Word>& words) {
  std::vector<std::string> out;
  out.reserve(words.size());
  for (const Word& word : words) out.push_back(word.text);
  return out;
}

std::vector<std::string> command_names(const Words& words) {
  std::vector<std::string> out;
  out.reserve(words.commands.size());
  for (const CommandWords& command : words.commands) out.push_back(command.word);
  return out;
}

// The values an option takes, for the shells to offer; empty for none to offer.
const std::vector<std::string>* values_of(const Words& words, std::string_view option) {
  if (option == "--battle") return &words.battles;
  if (option == "--set") return &words.sets;
  return nullptr;
}

std::string bash_words_of(const CommandWords& command, const Words& words) {
  std::vector<std::string> all = texts(command.options);
  if (command.takes_craft) all.insert(all.begin(), "$crafts");
  if (command.takes_targets) all.insert(all.begin(), "$missions");
  if (command.takes_command) all.insert(all.begin(), joined(command_names(words)));
  return "\"" + joined(all) + "\"";
}

}  // namespace

std::string bash_script(const Words& words) {
  std::string text =
      "# bash completion of hangarwright: its commands, options, crafts and "
      "missions.\n" +
      std::string(made);
  text +=
      "_hangarwright() {\n"
      "  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]} IFS=$'\\n'\n"
      "  case $prev in\n"
      "    -C | --directory)\n"
      "      compopt -o filenames 2>/dev/null\n"
      "      COMPREPLY=($(compgen -d -- \"$cur\"))\n"
      "      return ;;\n";
  for (const std::string& option : words.valued) {
    if (option == "-C" || option == "--directory") continue;
    const std::vector<std::string>* values = values_of(words, option);
    text += "    " + option + ") COMPREPLY=(" +
            (values ? "$(IFS=' ' compgen -W '" + joined(*values) + "' -- \"$cur\")" : "") +
            "); return ;;\n";
  }
  text +=
      "  esac\n  local command='' i\n"
      "  for ((i = 1; i < COMP_CWORD; i++)); do\n"
      "    case ${COMP_WORDS[i]} in\n"
      "      " +
      joined(words.valued, " | ") +
      ") ((i++)) ;;\n"
      "      -*) ;;\n"
      "      *) command=${COMP_WORDS[i]}; break ;;\n"
      "    esac\n  done\n";
  text += "  local missions='" + joined(words.missions) + "'\n";
  text += "  local crafts='" + joined(words.crafts) + "'\n";
  text += "  local words targets=''\n  case $command in\n";
  text += "    '') words=\"" + joined(command_names(words)) + " " + joined(texts(words.options)) +
          "\" ;;\n";
  for (const CommandWords& command : words.commands) {
    text += "    " + command.word + ") words=" + bash_words_of(command, words) +
            (command.takes_targets ? "; targets=1" : "") + " ;;\n";
  }
  text +=
      "  esac\n"
      "  COMPREPLY=($(IFS=' ' compgen -W \"$words\" -- \"$cur\"))\n"
      "  # A mission may be typed in lower case.\n"
      "  if [[ -n $targets && $cur != \"${cur^^}\" ]]; then\n"
      "    COMPREPLY+=($(IFS=' ' compgen -W \"$missions\" -- \"${cur^^}\"))\n"
      "  fi\n"
      "}\n"
      "complete -F _hangarwright hangarwright\n";
  return text;
}

std::string zsh_script(const Words& words) {
  std::string text =
      "#compdef hangarwright\n# zsh completion of hangarwright: its commands, "
      "options, crafts and missions.\n" +
      std::string(made);
  text += "local -a commands\ncommands=(\n";
  for (const CommandWords& command : words.commands) {
    text += "  " + quoted(command.word + ":" + command.help) + "\n";
  }
  text += ")\nlocal -a missions=(" + joined(words.missions) + ")\n";
  text += "local -a crafts=(" + joined(words.crafts) + ")\n";
  text +=
      "local command='' i\n"
      "for ((i = 2; i < CURRENT; i++)); do\n"
      "  case ${words[i]} in\n"
      "    " +
      joined(words.valued, "|") +
      ") ((i++)) ;;\n"
      "    -*) ;;\n"
      "    *) command=${words[i]}; break ;;\n"
      "  esac\ndone\n"
      "case ${words[CURRENT-1]} in\n"
      "  -C|--directory) _files -/; return ;;\n";
  for (const std::string& option : words.valued) {
    if (option == "-C" || option == "--directory") continue;
    const std::vector<std::string>* values = values_of(words, option);
    text += "  " + option + ") " +
            (values ? "compadd -- " + joined(*values) : std::string("_message 'a number'")) +
            "; return ;;\n";
  }
  text +=
      "esac\ncase $command in\n"
      "  '') _describe -t commands command commands\n"
      "      compadd -- " +
      joined(texts(words.options)) + " ;;\n";
  for (const CommandWords& command : words.commands) {
    text += "  " + command.word + ")";
    if (command.takes_command) text += " _describe -t commands command commands;";
    if (command.takes_targets) text += " compadd -M 'm:{a-z}={A-Z}' -- $missions;";
    if (command.takes_craft) text += " compadd -- $crafts;";
    if (!command.options.empty()) text += " compadd -- " + joined(texts(command.options));
    text += " ;;\n";
  }
  return text + "esac\n";
}

std::string fish_script(const Words& words) {
  std::string text =
      "# fish completion of hangarwright: its commands, options, crafts and "
      "missions.\n" +
      std::string(made);
  const std::string all = joined(command_names(words));
  text += "complete -c hangarwright -f\n";
  const std::string none = "-n " + quoted("not __fish_seen_subcommand_from " + all);
  for (const CommandWords& command : words.commands) {
    text += "complete -c hangarwright " + none + " -a " + command.word + " -d " +
            quoted(command.help) + "\n";
  }
  const auto option_line = [&](const std::string& condition, const Word& option) {
    std::string line = "complete -c hangarwright " + condition + " ";
    line += option.text.size() == 2 ? "-s " + option.text.substr(1) : "-l " + option.text.substr(2);
    if (option.text == "-C" || option.text == "--directory") {
      line += " -x -a '(__fish_complete_directories)'";
    } else if (std::find(words.valued.begin(), words.valued.end(), option.text) !=
               words.valued.end()) {
      const std::vector<std::string>* values = values_of(words, option.text);
      line += " -x" + (values ? " -a " + quoted(joined(*values)) : std::string());
    }
    if (!option.help.empty()) line += " -d " + quoted(option.help);
    return line + "\n";
  };
  for (const Word& option : words.options) text += option_line(none, option);
  for (const CommandWords& command : words.commands) {
    const std::string seen = "-n " + quoted("__fish_seen_subcommand_from " + command.word);
    for (const Word& option : command.options) text += option_line(seen, option);
    if (command.takes_targets) {
      text += "complete -c hangarwright " + seen + " -a " + quoted(joined(words.missions)) +
              " -d mission\n";
    }
    if (command.takes_craft) {
      text += "complete -c hangarwright " + seen + " -a " + quoted(joined(words.crafts)) +
              " -d craft\n";
    }
    if (command.takes_command)
      text += "complete -c hangarwright " + seen + " -a " + quoted(all) + "\n";
  }
  return text;
}

}  // namespace hw::completion
