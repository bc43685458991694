// Commands given as words, and the room the table makes for commands that take words.
#include <gtest/gtest.h>

#include <array>
#include <variant>

#include "program/command_line_table.hpp"

namespace hw::test {
namespace {

// Brackets keep the argument boundaries visible in a failure: {"-C", "list"} becomes "[-C][list]",
// and an empty argument would still show as "[]".
std::string label_of(const std::vector<std::string_view>& arguments) {
  std::string label;
  for (std::string_view a : arguments) label += "[" + std::string(a) + "]";
  return label;
}

struct Accepted {
  std::vector<std::string_view> arguments;
  Command expected;
};

struct Refused {
  std::vector<std::string_view> arguments;
  std::string message;
};

// Takes the table as a parameter so that the program's own rows and the made-up later_table go
// through the same check. A failing ASSERT returns from this helper alone: the remaining cases are
// skipped, but the calling test goes on to its refused cases.
void expect_parsed(std::span<const CommandLineRow> table, std::span<const Accepted> cases) {
  for (const Accepted& c : cases) {
    SCOPED_TRACE(label_of(c.arguments));
    const auto parsed = parse_command_line(c.arguments, table);
    ASSERT_TRUE(std::holds_alternative<Command>(parsed)) << std::get<UsageError>(parsed).message;
    EXPECT_EQ(std::get<Command>(parsed), c.expected);
  }
}

void expect_refused(std::span<const CommandLineRow> table, std::span<const Refused> cases) {
  for (const Refused& c : cases) {
    SCOPED_TRACE(label_of(c.arguments));
    const auto parsed = parse_command_line(c.arguments, table);
    // Must come before the std::get below, which would throw if the arguments had been accepted.
    ASSERT_TRUE(std::holds_alternative<UsageError>(parsed));
    EXPECT_EQ(std::get<UsageError>(parsed).message, c.message);
  }
}

TEST(CommandWords, EachActionsWordIsItsOption) {
  // A word and its option choose the same action, so "list --list" agrees with itself, while "list
  // --undo" in the refused rows asks for two different ones. Help and version override an ordinary
  // action instead of clashing with it, so "undo --version" is version and "help --undo" is help.
  const Accepted accepted[] = {
      {{"list"}, {Action::list, {}}},
      {{"history"}, {Action::history, {}}},
      {{"find"}, {Action::find, {}}},
      {{"help"}, {Action::help, {}}},
      {{"version"}, {Action::version, {}}},
      {{"-C", "MISSION", "undo", "--dry-run"}, {Action::undo, {"MISSION"}, true}},
      {{"redo", "-C", "MISSION"}, {Action::redo, {"MISSION"}}},
      {{"restore-defaults", "--no-rec", "--dry"}, {Action::restore_defaults, {}, true, true}},
      {{"list", "--list"}, {Action::list, {}}},
      {{"-C", "list"}, {Action::play, {"list"}}},  // the folder, whatever it is called
      {{"list", "--help"}, {Action::help, {}}},
      {{"help", "--undo"}, {Action::help, {}}},
      {{"undo", "--version"}, {Action::version, {}}},
      {{"-h"}, {Action::help, {}}},
      {{"--undo", "-h"}, {Action::help, {}}},
  };
  expect_parsed(command_line_table(), accepted);
  // A clash is told in the order and form the user typed: "list --undo" gives a command and then
  // an option, "--redo undo" the reverse. Command words must match exactly, in full and in case,
  // unlike long options. Short options are not bundled either: "-hC" is refused whole, not read as
  // -h followed by -C.
  const Refused refused[] = {
      {{"list", "--undo"}, "command 'list' and option '--undo' cannot be used together"},
      {{"--redo", "undo"}, "option '--redo' and command 'undo' cannot be used together"},
      {{"list", "history"}, "unexpected argument 'history'"},
      {{"help", "list"}, "unexpected argument 'list'"},
      {{"lis"}, "unexpected argument 'lis'"},  // commands are not shortened
      {{"LIST"}, "unexpected argument 'LIST'"},
      {{"--", "list"}, "unexpected argument 'list'"},
      {{"-hC"}, "unknown option '-hC'"},
      {{"list", "--dry-run"},
       "option '--dry-run' goes only with 'undo', 'redo' or 'restore-defaults'"},
  };
  expect_refused(command_line_table(), refused);
}

// Windows' own word for help is help there, and an argument like any other elsewhere.
TEST(CommandWords, SlashQuestionMarkIsHelpOnWindowsAlone) {
  const std::vector<std::string_view> arguments{"/?"};
  const auto parsed = parse_command_line(arguments);
#ifdef _WIN32
  ASSERT_TRUE(std::holds_alternative<Command>(parsed));
  EXPECT_EQ(std::get<Command>(parsed).action, Action::help);
#else
  ASSERT_TRUE(std::holds_alternative<UsageError>(parsed));
  EXPECT_EQ(std::get<UsageError>(parsed).message, "unexpected argument '/?'");
#endif
}

// A command that takes words and has an option of its own, as later commands will: one row each.
constexpr std::array later_table{
    CommandLineRow{.long_name = "directory",
                   .short_name = 'C',
                   .value = "DIR",
                   .needs = "a folder",
                   .help = "work in DIR",
                   .effect = &Command::directories},
    CommandLineRow{.word = "set",
                   .help = "give TARGET... the CRAFT",
                   .effect = Chooses{Action::list, 0, 2, 3, "TARGET... CRAFT"}},
    CommandLineRow{
        .word = "undo", .long_name = "undo", .help = "take back", .effect = Chooses{Action::undo}},
    CommandLineRow{.word = "help",
                   .long_name = "help",
                   .short_name = 'h',
                   .system_word = "/?",
                   .help = "show this help",
                   .effect = Chooses{Action::help, 2}},
    CommandLineRow{.long_name = "beam",
                   .help = "with set, a tractor beam too",
                   .effect = &Command::dry_run,
                   .used_by = {Action::list},
                   .refused_elsewhere = true},
};

// The table borrows existing members to stand for a future command: "set" chooses Action::list,
// and --beam sets Command::dry_run. In the rows below, Action::list therefore means that set was
// chosen, and a true third member means that --beam was given.
TEST(CommandWords, ACommandTakesItsWordsAndItsOwnOptions) {
  // The words are kept in the order given, without the command itself, and options may stand
  // before, between or after them. In {"set", "a", "/?"} help wins although set has one word of
  // the two it needs, so the minimum is not enforced once help is chosen; the word "a" is still
  // kept.
  const Accepted accepted[] = {
      {{"set", "B3M2", "defender", "--beam"},
       {Action::list, {}, true, false, {"B3M2", "defender"}}},
      {{"--be", "set", "B3M2", "B3M3", "gunboat"},
       {Action::list, {}, true, false, {"B3M2", "B3M3", "gunboat"}}},
      {{"set", "-C", "DIR", "B3M2", "defender"},
       {Action::list, {"DIR"}, false, false, {"B3M2", "defender"}}},
      // After "--" a word that looks like an option is one of the command's words.
      {{"set", "--", "-B3M2", "--beam"}, {Action::list, {}, false, false, {"-B3M2", "--beam"}}},
      // A system's own word for help is help wherever it stands, but after "--".
      {{"/?"}, {Action::help, {}}},
      {{"set", "a", "/?"}, {Action::help, {}, false, false, {"a"}}},
      {{"set", "a", "b", "--", "/?"}, {Action::list, {}, false, false, {"a", "b", "/?"}}},
  };
  expect_parsed(later_table, accepted);
  // The set row allows two to three words: "B3M2" alone is too few, and with "a b c d" the fourth
  // is the first one too many, so 'd' is named. The row has no long_name, which makes "--set"
  // unknown. --beam is tied to Action::list, the action of set, so it is refused with undo and
  // also when no command is given.
  const Refused refused[] = {
      {{"set", "B3M2"}, "command 'set' needs TARGET... CRAFT"},
      {{"set", "a", "b", "c", "d"}, "unexpected argument 'd'"},
      {{"--beam"}, "option '--beam' goes only with 'set'"},
      {{"undo", "--beam"}, "option '--beam' goes only with 'set'"},
      {{"--undo", "--beam"}, "option '--beam' goes only with 'set'"},
      {{"set", "a", "b", "--undo"}, "command 'set' and option '--undo' cannot be used together"},
      {{"set", "a", "--set"}, "unknown option '--set'"},
  };
  expect_refused(later_table, refused);
}

}  // namespace
}  // namespace hw::test
