#include "program/command_line.hpp"

#include <optional>
#include <utility>

#include "program/command_line_table.hpp"
#include "text/quoted_argument.hpp"

namespace hw {
namespace {

using Table = std::span<const CommandLineRow>;

// An action as the line named it: "option '--list'" or "command 'list'".
struct Named {
  const CommandLineRow* row = nullptr;
  bool by_word = false;
};

std::string name_of(const CommandLineRow& row, bool by_word) {
  if (by_word || row.long_name.empty()) return "'" + std::string(row.word) + "'";
  return "'--" + std::string(row.long_name) + "'";
}

std::string named_text(const Named& named) {
  return (named.by_word ? "command " : "option ") + name_of(*named.row, named.by_word);
}

// What the line has asked for so far.
struct Asked {
  Command command;
  Named chosen;      // the action of rank 0
  Named outranking;  // the action of the highest rank above 0, which wins
  const CommandLineRow* command_word = nullptr;  // the command word, which takes the words after it
  std::vector<const CommandLineRow*> options;    // every option given, for the check at the end
};

// The option a long name stands for: itself, or the one option it begins.
std::variant<const CommandLineRow*, UsageError> find_long(Table table, std::string_view name,
                                                          std::string_view written) {
  std::vector<const CommandLineRow*> candidates;
  for (const CommandLineRow& row : table) {
    if (row.long_name.empty()) continue;
    if (row.long_name == name) return &row;
    if (row.long_name.starts_with(name)) candidates.push_back(&row);
  }
  if (candidates.size() == 1 && !name.empty()) return candidates.front();
  if (candidates.size() > 1 && !name.empty()) {
    std::string message = "option " + quoted(written) + " is ambiguous; it could be";
    for (const CommandLineRow* candidate : candidates) {
      message += " '--" + std::string(candidate->long_name) + "'";
    }
    return UsageError{message};
  }
  return UsageError{"unknown option " + quoted(written)};
}

// One option as written: which row, the word it was named by, and a value given in the same word.
struct WrittenOption {
  const CommandLineRow* row = nullptr;
  std::string_view written;
  std::optional<std::string_view> value;
};

std::variant<WrittenOption, UsageError> read_long(Table table, std::string_view argument) {
  WrittenOption read{nullptr, argument, std::nullopt};
  std::string_view name = argument.substr(2);
  if (const std::size_t equals = name.find('='); equals != std::string_view::npos) {
    read.value = name.substr(equals + 1);
    name = name.substr(0, equals);
    read.written = argument.substr(0, equals + 2);
  }
  const auto found = find_long(table, name, read.written);
  if (const auto* error = std::get_if<UsageError>(&found)) return *error;
  read.row = std::get<const CommandLineRow*>(found);
  if (read.value && read.row->value.empty()) {
    return UsageError{"option '--" + std::string(read.row->long_name) + "' takes no value"};
  }
  return read;
}

// "-C DIR" or "-CDIR"; a short option without a value stands alone.
std::variant<WrittenOption, UsageError> read_short(Table table, std::string_view argument) {
  for (const CommandLineRow& row : table) {
    if (row.short_name == '\0' || row.short_name != argument[1]) continue;
    if (row.value.empty() && argument.size() > 2) break;
    WrittenOption read{&row, argument.substr(0, 2), std::nullopt};
    if (argument.size() > 2) read.value = argument.substr(2);
    return read;
  }
  return UsageError{"unknown option " + quoted(argument)};
}

std::optional<UsageError> choose(Asked& asked, const Named& named, const Chooses& chooses) {
  Named& slot = chooses.rank > 0 ? asked.outranking : asked.chosen;
  const auto rank_of = [](const Named& n) { return std::get<Chooses>(n.row->effect).rank; };
  if (slot.row == nullptr || (chooses.rank > 0 && chooses.rank > rank_of(slot))) {
    slot = named;
    return std::nullopt;
  }
  if (chooses.rank > 0 || slot.row == named.row) return std::nullopt;
  if (!slot.by_word && !named.by_word) {
    return UsageError{"options " + name_of(*slot.row, false) + " and " +
                      name_of(*named.row, false) + " cannot be used together"};
  }
  return UsageError{named_text(slot) + " and " + named_text(named) + " cannot be used together"};
}

// Takes in one option's row; `next` gives the word after it, for a value not in the same word.
template <typename Next>
std::optional<UsageError> take_option(Asked& asked, const WrittenOption& read, Next&& next) {
  asked.options.push_back(read.row);
  struct Take {
    Asked& asked;
    const WrittenOption& read;
    Next& next;
    std::optional<UsageError> operator()(const Chooses& chooses) const {
      return choose(asked, {read.row, false}, chooses);
    }
    std::optional<UsageError> operator()(bool Command::*flag) const {
      asked.command.*flag = true;
      return std::nullopt;
    }
    std::optional<UsageError> operator()(std::vector<std::string> Command::*list) const {
      // The word after the option is its value, whatever it looks like.
      const std::optional<std::string_view> value = read.value ? read.value : next();
      if (!value) {
        return UsageError{"option " + quoted(read.written) + " needs " +
                          std::string(read.row->needs)};
      }
      (asked.command.*list).emplace_back(*value);
      return std::nullopt;
    }
  };
  return std::visit(Take{asked, read, next}, read.row->effect);
}

// A word that is no option: the command word, or one of the words its command takes.
std::optional<UsageError> take_word(Table table, Asked& asked, std::string_view word,
                                    bool options_ended) {
  for (const CommandLineRow& row : table) {
    if (options_ended || row.system_word.empty() || row.system_word != word) continue;
    asked.options.push_back(&row);
    return choose(asked, {&row, false}, std::get<Chooses>(row.effect));
  }
  if (asked.command_word != nullptr) {
    const Chooses& chooses = std::get<Chooses>(asked.command_word->effect);
    if (asked.command.words.size() < chooses.most_words) {
      asked.command.words.emplace_back(word);
      return std::nullopt;
    }
  } else if (!options_ended) {
    for (const CommandLineRow& row : table) {
      const auto* chooses = std::get_if<Chooses>(&row.effect);
      if (row.word.empty() || row.word != word || chooses == nullptr) continue;
      asked.command_word = &row;
      return choose(asked, {&row, true}, *chooses);
    }
  }
  return UsageError{"unexpected argument " + quoted(word)};
}

// "'--undo', '--redo' or '--restore-defaults'": the actions of `actions`, named as `asked` was.
std::string names_of(Table table, Actions actions, bool by_word) {
  std::vector<std::string> names;
  for (const CommandLineRow& row : table) {
    const auto* chooses = std::get_if<Chooses>(&row.effect);
    if (chooses && actions.has(chooses->action)) names.push_back(name_of(row, by_word));
  }
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text += i + 1 == names.size() ? " or " : ", ";
    text += names[i];
  }
  return text;
}

std::variant<Command, UsageError> command_asked(Table table, Asked asked) {
  Command& command = asked.command;
  if (asked.outranking.row != nullptr) {
    command.action = std::get<Chooses>(asked.outranking.row->effect).action;
    return command;
  }
  if (asked.chosen.row != nullptr)
    command.action = std::get<Chooses>(asked.chosen.row->effect).action;
  if (asked.command_word != nullptr) {
    const Chooses& chooses = std::get<Chooses>(asked.command_word->effect);
    if (command.words.size() < chooses.fewest_words) {
      return UsageError{"command '" + std::string(asked.command_word->word) + "' needs " +
                        std::string(chooses.words_name)};
    }
  }
  // An option of another action is refused, not ignored: a dry run that went on to the menus
  // would change files after all.
  for (const CommandLineRow* option : asked.options) {
    if (option->refused_elsewhere && !option->used_by.has(command.action)) {
      return UsageError{"option '--" + std::string(option->long_name) + "' goes only with " +
                        names_of(table, option->used_by, asked.chosen.by_word)};
    }
  }
  return command;
}

}  // namespace

std::variant<Command, UsageError> parse_command_line(std::span<const std::string_view> arguments,
                                                     std::span<const CommandLineRow> table) {
  Asked asked;
  bool options_ended = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    if (options_ended || argument == "-" || !argument.starts_with("-")) {
      if (auto error = take_word(table, asked, argument, options_ended)) return *error;
      continue;
    }
    if (argument == "--") {
      options_ended = true;
      continue;
    }
    const auto read =
        argument.starts_with("--") ? read_long(table, argument) : read_short(table, argument);
    if (const auto* error = std::get_if<UsageError>(&read)) return *error;
    const auto next = [&]() -> std::optional<std::string_view> {
      if (i + 1 == arguments.size()) return std::nullopt;
      return arguments[++i];
    };
    if (auto error = take_option(asked, std::get<WrittenOption>(read), next)) return *error;
  }
  return command_asked(table, std::move(asked));
}

std::variant<Command, UsageError> parse_command_line(std::span<const std::string_view> arguments) {
  return parse_command_line(arguments, command_line_table());
}

}  // namespace hw
