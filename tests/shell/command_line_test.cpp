/*
 * Checks parse_command_line() through two tables, one of argument lists that must give a Command
 * and one of lists that must give a UsageError with an exact message.
 */
#include "shell/command_line.hpp"

#include <gtest/gtest.h>

#include <variant>

namespace hw::test {
namespace {

// Taking a vector lets the tables hold argument lists of different lengths, the empty one
// included.
std::variant<Command, UsageError> parse(std::vector<std::string_view> arguments) {
  return parse_command_line(arguments);
}

TEST(CommandLine, ParsesEachOptionAndTheirCombinations) {
  struct Case {
    std::vector<std::string_view> arguments;
    Command expected;
  };
  // The second member of a Command lists the folders in the order given, and a repeated -C adds to
  // the list instead of replacing it. Where two actions meet, help wins over list and version, and
  // version wins over list.
  const Case cases[] = {
      {{}, {Action::play, {}}},
      {{"--list"}, {Action::list, {}}},
      {{"--help"}, {Action::help, {}}},
      {{"--version"}, {Action::version, {}}},
      {{"--list", "--help"}, {Action::help, {}}},
      {{"--version", "--help"}, {Action::help, {}}},
      {{"--list", "--version"}, {Action::version, {}}},
      {{"-C", "MISSION"}, {Action::play, {"MISSION"}}},
      {{"--directory", "MISSION", "--list"}, {Action::list, {"MISSION"}}},
      {{"--list", "-C", "/games/tie/MISSION"}, {Action::list, {"/games/tie/MISSION"}}},
      {{"-CMISSION"}, {Action::play, {"MISSION"}}},
      {{"--directory=my missions"}, {Action::play, {"my missions"}}},
      {{"-C", "tie", "-C", "MISSION"}, {Action::play, {"tie", "MISSION"}}},
      // The word after -C is the folder, whatever it looks like.
      {{"-C", "--list"}, {Action::play, {"--list"}}},
      {{"-C", ""}, {Action::play, {""}}},
  };
  for (const Case& c : cases) {
    std::string label;
    for (std::string_view a : c.arguments) label += "[" + std::string(a) + "]";
    SCOPED_TRACE(label);
    const auto parsed = parse(c.arguments);
    // The message on the right is evaluated only when the assertion fails, and then the variant
    // does hold the UsageError.
    ASSERT_TRUE(std::holds_alternative<Command>(parsed)) << std::get<UsageError>(parsed).message;
    EXPECT_EQ(std::get<Command>(parsed), c.expected);
  }
}

TEST(CommandLine, RejectsUnknownOptionsStrayArgumentsAndAMissingFolder) {
  struct Case {
    std::vector<std::string_view> arguments;
    std::string message;
  };
  // In the last row the escape and the bell character each turn into one question mark, while the
  // printable characters between them stay.
  const Case cases[] = {
      {{"--lsit"}, "unknown option '--lsit'"},
      {{"-l"}, "unknown option '-l'"},
      {{"--help=yes"}, "unknown option '--help=yes'"},
      {{"--"}, "unknown option '--'"},
      {{"MISSION"}, "unexpected argument 'MISSION'"},
      {{"-"}, "unexpected argument '-'"},
      {{"--list", "B1M1FM.TIE"}, "unexpected argument 'B1M1FM.TIE'"},
      {{"--help", "extra"}, "unexpected argument 'extra'"},
      {{"-C"}, "option '-C' needs a folder"},
      {{"--list", "--directory"}, "option '--directory' needs a folder"},
      // An argument is echoed without its control characters.
      {{"\x1b]0;owned\x07"}, "unexpected argument '?]0;owned?'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const auto parsed = parse(c.arguments);
    // This has to stop the test on failure, because std::get below would throw on a Command.
    ASSERT_TRUE(std::holds_alternative<UsageError>(parsed));
    EXPECT_EQ(std::get<UsageError>(parsed).message, c.message);
  }
}

}  // namespace
}  // namespace hw::test
