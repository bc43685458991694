/*
 * Reads the words after a write command's name, from left to right, into a CommandRequest or one
 * error message. The table rows drives the parsing, the error texts and the list given out by
 * command_options, so an option is described in one place. parse_command_words sends words that
 * start with "--" to take_option, which passes them on to take_flag or take_number, and the rest
 * to take_word; all of them fill the same Reading. The first error ends the parsing, and complete
 * looks for what is lacking only after the last word.
 */
#include "program/write_words.hpp"

#include <array>
#include <charconv>

#include "program/craft_words.hpp"
#include "text/ascii_case.hpp"
#include "text/quoted_argument.hpp"

namespace hw {
namespace {

// These arrays are named constants because CommandOption holds its commands as a span, which owns
// nothing: they have to outlive the tables that point at them.
constexpr WriteCommand all[] = {WriteCommand::set, WriteCommand::beam, WriteCommand::randomize,
                                WriteCommand::restore_defaults};
constexpr WriteCommand only_set[] = {WriteCommand::set};
constexpr WriteCommand only_beam[] = {WriteCommand::beam};
constexpr WriteCommand only_randomize[] = {WriteCommand::randomize};

// Names options, not commands: Opt::set is --set N and Opt::beam is --beam, unlike the
// WriteCommand values of the same names.
enum class Opt { battle, set, campaign, chamber, beam, no_beam, remove, beams, no_beams, seed };

// Ties the public description of an option to the tag the parser switches on, which keeps Opt out
// of the header.
struct OptionRow {
  CommandOption option;
  Opt opt;
};

// In the order of the usage.
constexpr std::array<OptionRow, 10> rows{{
    {{"battle", "N", all, "the missions of battle N", true}, Opt::battle},
    {{"campaign", "", all, "every campaign mission", true}, Opt::campaign},
    {{"set", "N", all, "the missions of Combat Chamber set N", true}, Opt::set},
    {{"chamber", "", all, "every Combat Chamber mission", true}, Opt::chamber},
    {{"beam", "", only_set, "with a tractor beam", false}, Opt::beam},
    {{"no-beam", "", only_set, "without a tractor beam", false}, Opt::no_beam},
    {{"remove", "", only_beam, "take the tractor beam away instead", false}, Opt::remove},
    {{"beams", "", only_randomize, "draw tractor beams, never on a TIE Fighter\n(the default)",
      false},
     Opt::beams},
    {{"no-beams", "", only_randomize, "no tractor beam on any mission", false}, Opt::no_beams},
    {{"seed", "N", only_randomize, "draw from seed N: the same seed, the same craft", false},
     Opt::seed},
}};

// Copies the descriptions into an array of their own, because command_options returns a span of
// CommandOption and a span cannot step over the Opt between them. It runs at compile time and
// takes its size from rows, so a new row needs no change here.
constexpr std::array<CommandOption, rows.size()> options_of_rows() {
  std::array<CommandOption, rows.size()> out{};
  for (std::size_t i = 0; i < rows.size(); ++i) out[i] = rows[i].option;
  return out;
}
constexpr std::array<CommandOption, rows.size()> options = options_of_rows();

std::string name_of(WriteCommand command) {
  return "'" + std::string(command_word(command)) + "'";
}

// "--battle N, --campaign, ...": what `command` takes.
std::string taken_by(WriteCommand command) {
  // For beam the text comes out as "--battle N, --campaign, --set N, --chamber, --remove".
  std::string text;
  for (const CommandOption& option : options) {
    if (!goes_with(option, command)) continue;
    if (!text.empty()) text += ", ";
    text += "--" + std::string(option.name);
    if (!option.value.empty()) text += " " + std::string(option.value);
  }
  return text;
}

std::string target_words() {
  return "a target is a mission (B3M2, B3M2BM.TIE, HD1W), --battle N, --campaign, --set N or "
         "--chamber";
}

// Reads a decimal number that must fill the whole text. The range that makes sense for a battle or
// set is not checked here, only that the value fits the type.
template <typename Number>
std::optional<Number> number_in(std::string_view text) {
  Number value{};
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // "3x" fails because reading stops before the end, "99999999999" because it does not fit a
  // 32-bit int, and " 3" because from_chars skips no blanks.
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

// What the words read so far ask for.
struct Reading {
  CommandRequest request;
  std::string beam_option;   // the option that set request.beam, for a clash
  std::string beams_option;  // --beams or --no-beams, for a clash
};

// Remembers in earlier the option last used of a pair that excludes each other. The same option
// twice is accepted; "--beam" followed by "--no-beam" is an error.
std::optional<CommandWordsError> clash(std::string& earlier, std::string_view now) {
  if (!earlier.empty() && earlier != now) {
    return CommandWordsError{"options '" + earlier + "' and '" + std::string(now) +
                             "' cannot be used together"};
  }
  earlier = now;
  return std::nullopt;
}

// Expects only battle, set or seed: whatever is not seed or battle is handled as a Combat Chamber
// set. Targets add up when an option is repeated, while a later seed replaces the earlier one.
std::optional<CommandWordsError> take_number(Reading& reading, Opt opt, std::string_view written,
                                             std::string_view value) {
  if (opt == Opt::seed) {
    const std::optional<std::uint64_t> seed = number_in<std::uint64_t>(value);
    if (!seed) {
      return CommandWordsError{"option '" + std::string(written) +
                               "' needs a whole number from 0 to 18446744073709551615, not " +
                               quoted(value)};
    }
    reading.request.seed = *seed;
    return std::nullopt;
  }
  const std::optional<int> number = number_in<int>(value);
  if (!number) {
    return CommandWordsError{"option '" + std::string(written) + "' needs " +
                             (opt == Opt::battle ? "a battle" : "a Combat Chamber set") +
                             " number, not " + quoted(value)};
  }
  const TargetWord::Kind kind = opt == Opt::battle ? TargetWord::battle : TargetWord::set;
  const Family family = opt == Opt::battle ? Family::campaign : Family::chamber;
  // The target's text is rebuilt from name and value, so "--battle=3" and "--battle 3" both become
  // "--battle 3".
  reading.request.targets.push_back(
      TargetWord{kind, family, *number, 0, std::string(written) + " " + std::string(value)});
  return std::nullopt;
}

// Handles the options without a value; take_option sends a row here when its value text is empty.
std::optional<CommandWordsError> take_flag(Reading& reading, Opt opt, std::string_view written) {
  CommandRequest& request = reading.request;
  switch (opt) {
    case Opt::campaign:
      request.targets.push_back(
          TargetWord{TargetWord::campaign, Family::campaign, 0, 0, std::string(written)});
      return std::nullopt;
    case Opt::chamber:
      request.targets.push_back(
          TargetWord{TargetWord::chamber, Family::chamber, 0, 0, std::string(written)});
      return std::nullopt;
    case Opt::beam:
    case Opt::no_beam:
      // Set before the clash is known, which does no harm: on an error the caller returns the
      // error and drops the whole request.
      request.beam = opt == Opt::beam ? tractor_beam : no_beam;
      return clash(reading.beam_option, written);
    case Opt::remove:
      request.beam = no_beam;
      return std::nullopt;
    case Opt::beams:
    case Opt::no_beams:
      request.beams = opt == Opt::beams;
      return clash(reading.beams_option, written);
    // With these listed and no default, a compiler can warn when a new Opt is not handled.
    case Opt::battle:
    case Opt::set:
    case Opt::seed:
      return std::nullopt;  // taken by take_number
  }
  return std::nullopt;
}

}  // namespace

std::string_view command_word(WriteCommand command) {
  switch (command) {
    case WriteCommand::set:
      return "set";
    case WriteCommand::beam:
      return "beam";
    case WriteCommand::randomize:
      return "randomize";
    case WriteCommand::restore_defaults:
      return "restore-defaults";
  }
  return {};
}

bool goes_with(const CommandOption& option, WriteCommand command) {
  for (const WriteCommand c : option.commands) {
    if (c == command) return true;
  }
  return false;
}

// The span points at a constant of static storage, so callers may keep it for the whole run.
std::span<const CommandOption> command_options() {
  return options;
}

namespace {

// One option word, with the word after it when it takes a number not given as "--seed=N".
template <typename Next>
std::optional<CommandWordsError> take_option(Reading& reading, std::string_view word, Next&& next) {
  const WriteCommand command = reading.request.command;
  // Relies on the caller having checked that the word starts with "--"; substr would throw on a
  // word shorter than two characters.
  std::string_view name = word.substr(2);
  std::optional<std::string_view> value;
  // Splits at the first "=": "--seed=7" gives "seed" and "7". "--seed=" gives an empty value, not
  // a missing one, so the next word is not taken and the number is refused.
  if (const std::size_t equals = name.find('='); equals != std::string_view::npos) {
    value = name.substr(equals + 1);
    name = name.substr(0, equals);
  }
  const std::string written = "--" + std::string(name);
  for (const OptionRow& row : rows) {
    if (row.option.name != name) continue;
    std::string message = "option '" + written + "' ";
    // Checked before the value, so `set --seed` is told that the option goes only with 'randomize'
    // and is not asked for a number.
    if (!goes_with(row.option, command)) {
      message += "goes only with ";
      for (const WriteCommand c : row.option.commands) {
        if (c != row.option.commands.front()) message += " or ";
        message += name_of(c);
      }
      return CommandWordsError{message};
    }
    if (row.option.value.empty()) {
      // Any "=" counts as a value here, so both "--beam=1" and "--beam=" are refused.
      if (value) return CommandWordsError{message += "takes no value"};
      return take_flag(reading, row.opt, written);
    }
    // Takes the following word whatever it looks like: in "--seed --beams" the value is "--beams",
    // which then fails as a number. Only the end of the words gives no value.
    if (!value) value = next();
    if (!value) {
      message += "needs a number: '" + written;
      message += " " + std::string(row.option.value) + "'";
      return CommandWordsError{message};
    }
    return take_number(reading, row.opt, written, *value);
  }
  return CommandWordsError{"unknown option " + quoted(word) + " for " + name_of(command) +
                           "; it takes " + taken_by(command)};
}

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// "B3M9", "HX1W", "B1M1XX.TIE": a word no craft's name is like, for a mission the game lacks.
bool looks_like_a_mission(std::string_view word) {
  // Gives '\0' past the end, so the tests below hold for short and empty words too.
  const auto at = [word](std::size_t i) { return i < word.size() ? word[i] : '\0'; };
  const bool tie =
      word.size() > 4 && text::same_ignoring_case(word.substr(word.size() - 4), ".tie");
  const char first = text::ascii_lower(at(0));
  // The digit is second after a b ("B3M9") but third after an h ("HX1W"). A word like "b-wing"
  // passes as a craft, since its second character is no digit.
  return tie || (first == 'b' && is_digit(at(1))) || (first == 'h' && is_digit(at(2)));
}

// Tries the word as a mission first, for every command. What is left over belongs to the craft for
// set, and is an error for the others.
std::optional<CommandWordsError> take_word(Reading& reading, std::string_view word) {
  CommandRequest& request = reading.request;
  if (std::optional<TargetWord> target = mission_word(word)) {
    request.targets.push_back(std::move(*target));
    return std::nullopt;
  }
  // Stops a mistyped mission such as "B3M9" from ending up in the craft's name. Craft words are
  // joined by single spaces even with a target between them: `set tie B3M2 defender` gives "tie
  // defender". Whether such a craft exists is not checked here.
  if (request.command == WriteCommand::set && !looks_like_a_mission(word)) {
    if (!request.craft.empty()) request.craft += ' ';
    request.craft += word;
    return std::nullopt;
  }
  return CommandWordsError{quoted(word) + " names no mission; " + target_words()};
}

// Can only run after the last word, as targets, craft and options come in any order. The target is
// checked first, so a bare `set` is told about that and not about the craft.
std::optional<CommandWordsError> complete(const CommandRequest& request) {
  if (request.targets.empty() && request.command != WriteCommand::restore_defaults) {
    return CommandWordsError{name_of(request.command) + " needs a target; " + target_words()};
  }
  if (request.command == WriteCommand::set && request.craft.empty()) {
    return CommandWordsError{"'set' needs a craft: " + craft_names_of(Edition::thirteen_battles)};
  }
  return std::nullopt;
}

}  // namespace

std::variant<CommandRequest, CommandWordsError> parse_command_words(
    WriteCommand command, std::span<const std::string_view> words) {
  Reading reading;
  reading.request.command = command;
  // The beam command means "on" unless --remove changes it. For set the field stays empty, which
  // is how "leave the beam as it is" differs from --no-beam.
  if (command == WriteCommand::beam) reading.request.beam = tractor_beam;
  bool options_ended = false;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string_view word = words[i];
    std::optional<CommandWordsError> error;
    // Only the first "--" ends the options; a second one goes to take_word like any other word.
    if (!options_ended && word == "--") {
      options_ended = true;
    } else if (!options_ended && word.starts_with("--")) {
      // Holds i by reference and moves it on, so the loop does not read the value again: in
      // "--battle 3 tie" the "3" is taken here and the loop goes on at "tie".
      error = take_option(reading, word, [&]() -> std::optional<std::string_view> {
        if (i + 1 == words.size()) return std::nullopt;
        return words[++i];
      });
    } else {
      error = take_word(reading, word);
    }
    if (error) return *error;
  }
  if (std::optional<CommandWordsError> error = complete(reading.request)) return *error;
  return reading.request;
}

}  // namespace hw
