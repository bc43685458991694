// The program's screen bytes read back as operations, for a console drawn through its calls.
#include "terminal/screen_operations.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hw::test {
namespace {

using Kind = ScreenOperation::Kind;

// Sets no kind, so it relies on a default ScreenOperation being a text one.
ScreenOperation text(std::string_view t) {
  ScreenOperation o;
  o.text = t;
  return o;
}
// Fields the kind has no use for keep their defaults; the helpers below add only what their kind
// carries.
ScreenOperation of(Kind kind) {
  ScreenOperation o;
  o.kind = kind;
  return o;
}
ScreenOperation coloured(Colour c) {
  ScreenOperation o = of(Kind::colour);
  o.colour = c;
  return o;
}
// Rows and columns count from 1, as in the terminal's own sequence: the top left corner is 1, 1.
ScreenOperation placed(int row, int column) {
  ScreenOperation o = of(Kind::place);
  o.row = row;
  o.column = column;
  return o;
}
ScreenOperation cursor(bool visible) {
  ScreenOperation o = of(Kind::show_cursor);
  o.visible = visible;
  return o;
}

TEST(ScreenOperations, EverySequenceTheProgramWritesIsRead) {
  struct Case {
    std::string bytes;
    std::vector<ScreenOperation> operations;
  };
  // Clearing also sends the cursor home, so it reads as two operations. A CR LF pair is one new
  // line. The literal with the accented letter is cut after \x9c because a hex escape would
  // otherwise take in the "b" that follows.
  std::vector<Case> cases = {
      {std::string(ansi::clear_screen), {of(Kind::clear), placed(1, 1)}},
      {ansi::place_cursor(25, 80), {placed(25, 80)}},
      {std::string(ansi::hide_cursor) + std::string(ansi::show_cursor),
       {cursor(false), cursor(true)}},
      {"Select new ship:\r\n\r\nE) Exit",
       {text("Select new ship:"), of(Kind::new_line), of(Kind::new_line), text("E) Exit")}},
      {"\xc3\x9c"
       "bung",
       {text("\xc3\x9c"
             "bung")}},
  };
  // Runs through the last blinking colour, bound included. The "x" after each sequence shows that
  // reading stops at its final letter and the text behind it survives.
  for (Colour c = 0; c <= colour::blink + 15; ++c) {
    cases.push_back({ansi::set_colour(c) + "x", {coloured(c), text("x")}});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(screen_operations(c.bytes), c.operations);
  }
}

TEST(ScreenOperations, NoOtherSequenceOrControlByteReachesTheConsole) {
  struct Case {
    std::string bytes;
    std::vector<ScreenOperation> operations;
  };
  // What is dropped still ends the run of text before it, so "A" and "B" stay two operations. A CR
  // or LF on its own gives no new line; only the pair does.
  const Case cases[] = {
      // Sequences the program never writes, whole; stray control bytes; the restoring sequence.
      {"A\x1b[1mB\x1b[31;1;40mC\x1b[3;4;5;6HD\x1b[?1049hE",
       {text("A"), text("B"), text("C"), text("D"), text("E")}},
      {"A\x07\x08\tB\rC\nD\x7f", {text("A"), text("B"), text("C"), text("D")}},
      {std::string(ansi::restore), {cursor(true)}},
      // A sequence cut short loses only its Escape; the rest is plain text.
      {"\x1b[0;3", {text("[0;3")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(screen_operations(c.bytes), c.operations);
  }
}

// In a Windows console attribute the low four bits are the foreground and the high four the
// background. A high half of 0 is black, so a blink must not leave a bit there. Yellow is red 4 +
// green 2 + bright 8 = 0x0E.
TEST(ScreenOperations, AColourIsItsOwnAttributeOnBlackAndABlinkIsSteady) {
  EXPECT_EQ(console_attribute(colour::grey), 0x07);
  EXPECT_EQ(console_attribute(colour::yellow), 0x0E);
  EXPECT_EQ(console_attribute(colour::warning), 0x0C);
}

}  // namespace
}  // namespace hw::test
