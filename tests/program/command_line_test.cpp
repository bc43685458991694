/*
 * Feeds argument lists to the command line parser and compares what comes back: either a whole
 * Command or the exact text of a UsageError. Both tests are tables walked by one loop, so a new
 * rule usually needs just a new row. The accepted rows fix which action wins when several are
 * named, how folders add up and how long options may be shortened; the refused rows fix the
 * wording of the errors.
 */
#include "program/command_line.hpp"

#include <gtest/gtest.h>

#include <variant>

namespace hw::test {
namespace {

std::variant<Command, UsageError> parse(std::vector<std::string_view> arguments) {
  return parse_command_line(arguments);
}

TEST(CommandLine, ParsesEachOptionAndTheirCombinations) {
  struct Case {
    std::vector<std::string_view> arguments;
    // Filled by position: the action, the folders, the flag --dry-run sets, then the flag
    // --no-record sets. Members left out take their defaults, so {Action::undo, {}, true} is a dry
    // run that still expects recording. A member added in the middle of Command would shift the
    // values in these rows.
    Command expected;
  };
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
      // "--" ends the options; long ones may be shortened where only one begins so.
      {{"--"}, {Action::play, {}}},
      {{"--dir", "MISSION", "--li"}, {Action::list, {"MISSION"}}},
      {{"--direc=MISSION", "--"}, {Action::play, {"MISSION"}}},
      {{"--undo"}, {Action::undo, {}}},
      {{"--un", "--dry"}, {Action::undo, {}, true}},
      {{"--redo", "--dry-run"}, {Action::redo, {}, true}},
      {{"--history"}, {Action::history, {}}},
      {{"--restore-defaults", "--dry-run", "--no-record"},
       {Action::restore_defaults, {}, true, true}},
      {{"--no-record"}, {Action::play, {}, false, true}},
      {{"--list", "--list"}, {Action::list, {}}},
      {{"--dry-run", "--help"}, {Action::help, {}, true}},
  };
  for (const Case& c : cases) {
    std::string label;
    for (std::string_view a : c.arguments) label += "[" + std::string(a) + "]";
    SCOPED_TRACE(label);
    const auto parsed = parse(c.arguments);
    // The streamed text is evaluated only when the check fails, which is when the variant does
    // hold a UsageError. A failure also leaves the test, so the rows after it are not tried.
    ASSERT_TRUE(std::holds_alternative<Command>(parsed)) << std::get<UsageError>(parsed).message;
    EXPECT_EQ(std::get<Command>(parsed), c.expected);
  }
}

TEST(CommandLine, RejectsUnknownOptionsStrayArgumentsAndAMissingFolder) {
  struct Case {
    std::vector<std::string_view> arguments;
    std::string message;
  };
  // In the last two rows, \xc3\xbc is a complete UTF-8 letter and stays, but the final \xc3 lacks
  // its second byte and is escaped. \xc2\x9b is well formed yet encodes the control character
  // U+009B, and \xed\xa0\x80 would be a surrogate, which UTF-8 forbids, so both are escaped. The
  // literals are split because a hex escape takes every hex digit that follows: "\xbcbung" would
  // swallow the 'b'.
  const Case cases[] = {
      {{"--lsit"}, "unknown option '--lsit'"},
      {{"-l"}, "unknown option '-l'"},
      {{"--help=yes"}, "option '--help' takes no value"},
      {{"--", "--list"}, "unexpected argument '--list'"},
      {{"--h"}, "option '--h' is ambiguous; it could be '--history' '--help'"},
      {{"--d=x"}, "option '--d' is ambiguous; it could be '--directory' '--dry-run'"},
      {{"--dry-run"},
       "option '--dry-run' goes only with '--undo', '--redo', '--restore-defaults', 'set', 'beam' "
       "or "
       "'randomize'"},
      {{"--list", "--dry-run"},
       "option '--dry-run' goes only with '--undo', '--redo', '--restore-defaults', 'set', 'beam' "
       "or "
       "'randomize'"},
      {{"--undo", "--list"}, "options '--undo' and '--list' cannot be used together"},
      {{"--undo", "--redo"}, "options '--undo' and '--redo' cannot be used together"},
      {{"--re"}, "option '--re' is ambiguous; it could be '--redo' '--restore-defaults'"},
      {{"--history", "--restore"},
       "options '--history' and '--restore-defaults' cannot be used together"},
      {{"MISSION"}, "unexpected argument 'MISSION'"},
      {{"-"}, "unexpected argument '-'"},
      {{"--list", "B1M1FM.TIE"}, "unexpected argument 'B1M1FM.TIE'"},
      {{"--help", "extra"}, "unexpected argument 'extra'"},
      {{"-C"}, "option '-C' needs a folder"},
      {{"--list", "--directory"}, "option '--directory' needs a folder"},
      // An argument is echoed with its control characters and bytes that are no UTF-8 escaped;
      // printable UTF-8 and backslashes stay as they are.
      {{"\x1b]0;owned\x07"}, "unexpected argument '\\x1b]0;owned\\x07'"},
      {{"\xc3\xbc"
        "bung\\\xff\xc3"},
       "unexpected argument '\xc3\xbc"
       "bung\\\\xff\\xc3'"},
      {{"\xc2\x9b"
        "31m\xed\xa0\x80"},
       "unexpected argument '\\xc2\\x9b31m\\xed\\xa0\\x80'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const auto parsed = parse(c.arguments);
    ASSERT_TRUE(std::holds_alternative<UsageError>(parsed));
    EXPECT_EQ(std::get<UsageError>(parsed).message, c.message);
  }
}

}  // namespace
}  // namespace hw::test
