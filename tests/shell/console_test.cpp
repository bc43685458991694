// The colour encoder and the console operations, seen through a real terminal grid.
#include "shell/console.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/screen_rows.hpp"
#include "support/key_names.hpp"
#include "support/screen_expect.hpp"
#include "support/scripted_terminal.hpp"
#include "support/transcript.hpp"
#include "terminal/ansi.hpp"

namespace hw::test {
namespace {

using namespace keys;

// The PC console numbers its colours blue = 1, green = 2, red = 4; ANSI numbers them red = 1,
// green = 2, blue = 4. Bright is 8 in both.
int ansi_index(int pc) {
  // Bits 1 and 4 change places while 2 and 8 stay: light red, 12, becomes 8 + 1 = 9, and yellow,
  // 14, becomes 8 + 2 + 1 = 11. The blink bit, 16, is masked away.
  return (pc & 8) | ((pc & 1) << 2) | (pc & 2) | ((pc & 4) >> 2);
}

TEST(Ansi, ColourSequencesSwapRedAndBlueAndBlinkFromSixteen) {
  struct Case {
    Colour colour;
    const char* sequence;
  };
  // Each sequence starts with 0, which resets what came before, blinking included. The foreground
  // is 30 plus the swapped index, or 90 plus it for a bright colour: 28 is 16 + 12, so it gets 5
  // for blinking and 91 for light red.
  const std::vector<Case> cases = {
      {0, "\x1b[0;30;40m"},    {1, "\x1b[0;34;40m"},    {4, "\x1b[0;31;40m"},
      {3, "\x1b[0;36;40m"},    {6, "\x1b[0;33;40m"},    {7, "\x1b[0;37;40m"},
      {8, "\x1b[0;90;40m"},    {9, "\x1b[0;94;40m"},    {12, "\x1b[0;91;40m"},
      {14, "\x1b[0;93;40m"},   {15, "\x1b[0;97;40m"},   {16, "\x1b[0;5;30;40m"},
      {28, "\x1b[0;5;91;40m"}, {31, "\x1b[0;5;97;40m"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.colour));
    EXPECT_EQ(ansi::set_colour(c.colour), c.sequence);
  }
}

// Every colour, blinking and plain, lands on the terminal's palette entry of the same colour on
// black, and a plain colour written after a blinking one no longer blinks.
TEST(Ansi, EveryColourShowsAsItsPaletteEntryOnBlack) {
  ScriptedTerminal terminal;
  for (int c = 0; c < 16; ++c) {
    // The blinking cell comes first, so the plain one after it shows whether the blinking was
    // switched off again.
    terminal.write(ansi::set_colour(static_cast<Colour>(c + colour::blink)));
    terminal.write("x");
    terminal.write(ansi::set_colour(static_cast<Colour>(c)));
    terminal.write("x");
  }
  for (int c = 0; c < 16; ++c) {
    SCOPED_TRACE(c);
    for (const bool blinking : {true, false}) {
      // Each colour fills two neighbouring cells, the blinking one in the odd column: colour 3 has
      // columns 7 and 8. All 32 cells fit on the first row.
      const Cell cell = terminal.screen.cell(1, 2 * c + (blinking ? 1 : 2));
      EXPECT_EQ(cell.fg, ansi_index(c));
      EXPECT_EQ(cell.bg, 0);
      EXPECT_EQ(cell.blink, blinking);
    }
  }
  for (Colour c : {colour::grey, colour::dark_grey, colour::light_red, colour::light_magenta,
                   colour::yellow, colour::white}) {
    EXPECT_EQ(palette_index(c), ansi_index(c)) << "the screen checks' own table, colour " << +c;
  }
}

TEST(Console, PrintNumberPutsOneBlankEitherSide) {
  Harness h;
  h.console.print_text("Edit Battle");
  h.console.print_number(3);
  h.console.print_text("menu:");
  // 11 characters, the blank, 3 and blank, and 5 more make 19, so the cursor stands on column 20.
  // The second line has 30 + 3 characters and ends on 34.
  EXPECT_EQ(h.terminal.screen.cursor_column(), 20);
  h.console.print_line();
  h.console.print_text("A) Edit all missions in battle");
  h.console.print_number(7);
  EXPECT_EQ(h.terminal.screen.cursor_column(), 34);
  h.console.print_line();
  EXPECT_EQ(written_text(h.terminal.screen, 1), "Edit Battle 3 menu:");
  EXPECT_EQ(written_text(h.terminal.screen, 2), "A) Edit all missions in battle 7 ");
  EXPECT_EQ(screen_transcript(h.terminal.output),
            "Edit Battle 3 menu:\nA) Edit all missions in battle 7 \n");
}

TEST(Console, ClearScreenBlanksEveryCellOnBlackAndGoesHome) {
  Harness h;
  h.console.set_colour(colour::warning);
  // 30 lines are more than the 25 rows, so the grid is full of blinking text and has scrolled
  // before it is cleared.
  for (int row = 1; row <= 30; ++row) h.console.print_line("filled to the bottom and beyond");
  h.console.set_colour(colour::yellow);
  h.console.clear_screen();
  expect_screen(h.terminal.screen, {});
  EXPECT_EQ(h.terminal.screen.cursor_row(), 1);
  EXPECT_EQ(h.terminal.screen.cursor_column(), 1);
  // The last cell of the grid is looked at separately, as it is the easiest for a clear to miss.
  EXPECT_FALSE(h.terminal.screen.cell(25, 80).blink);
}

// A line at the bottom of the screen scrolls the text area up one row.
TEST(Console, PrintLineOnTheLastRowScrolls) {
  Harness h;
  for (int row = 1; row <= 26; ++row) h.console.print_line("line " + std::to_string(row));
  EXPECT_EQ(h.terminal.screen.row_text(1), "line 3");
  EXPECT_EQ(h.terminal.screen.row_text(24), "line 26");
  EXPECT_EQ(h.terminal.screen.row_text(25), "");
  EXPECT_EQ(h.terminal.screen.cursor_row(), 25);
}

TEST(Console, PlaceCursorMovesAndHidesIt) {
  Harness h;
  h.console.place_cursor(23, 1, false);
  EXPECT_EQ(h.terminal.screen.cursor_row(), 23);
  EXPECT_EQ(h.terminal.screen.cursor_column(), 1);
  EXPECT_FALSE(h.terminal.screen.cursor_visible());
  h.console.place_cursor(5, 9, true);
  EXPECT_EQ(h.terminal.screen.cursor_row(), 5);
  EXPECT_EQ(h.terminal.screen.cursor_column(), 9);
  EXPECT_TRUE(h.terminal.screen.cursor_visible());
}

// One run of read_choice(): the characters it may take, the keys pressed, and the answer expected
// after a given number of waits.
struct ChoiceCase {
  const char* label;
  std::string accepted;
  std::vector<Key> keys;
  char result;
  int waits;  // keys taken, the accepted one included
};

// Only a one-character key in the set is taken; every other key is dropped without output.
TEST(Console, ReadChoiceTakesTheFirstListedKeyAndDropsTheRest) {
  // A key is compared as a whole, so "12" is dropped although both its characters are listed. The
  // NUL key is built with a length because a plain literal would end at the zero and be empty.
  const std::vector<ChoiceCase> cases = {
      {"listed at once", "12Ee", {"e"}, 'e', 1},
      {"other characters", "12Ee", {"x", "3", "E"}, 'E', 3},
      {"the other case is not listed", "A", {"a", "A"}, 'A', 2},
      {"keys without a character", "Aa", {up, up_ss3, linux_f1, alt('a'), "a"}, 'a', 5},
      {"Enter, Tab, Escape, Backspace",
       "1",
       {enter, line_feed, tab, escape, backspace, "1"},
       '1',
       6},
      {"a character of two bytes", "1", {"\xc3\xa9", "1"}, '1', 2},
      {"NUL", "Yy", {std::string(1, '\0'), "y"}, 'y', 2},
      {"longer keys that begin with a listed character", "12", {"1\x1b[A", "12", "2"}, '2', 3},
      {"the blank alone", " ", {"\r", "x", " "}, ' ', 3},
  };
  for (const ChoiceCase& c : cases) {
    SCOPED_TRACE(c.label);
    Harness h;
    for (const Key& key : c.keys) h.terminal.type({key});
    // This further key must stay unread, which shows that read_choice() stops at the accepted one.
    h.terminal.type({"left for the next screen"});
    EXPECT_EQ(h.console.read_choice(c.accepted), c.result);
    EXPECT_EQ(h.terminal.waits, c.waits);
    // The choice is not echoed, so a screen that wants it shown has to print it itself.
    EXPECT_EQ(h.terminal.output, "");
    EXPECT_EQ(h.terminal.take_left_over(), "left for the next screen");
  }
}

TEST(Console, AskYesNoTakesBothCasesAndNothingElse) {
  const std::vector<std::pair<std::vector<Key>, bool>> cases = {
      {{"Y"}, true},
      {{"y"}, true},
      {{"N"}, false},
      {{"n"}, false},
      {{"E", "e", enter, "1", up, "n"}, false},
  };
  for (const auto& [keys, yes] : cases) {
    SCOPED_TRACE(keys.back());
    Harness h;
    for (const Key& key : keys) h.terminal.type({key});
    EXPECT_EQ(h.console.ask_yes_no(), yes);
    // The accepted key is the last in each list, so the waits equal the number of keys; in the
    // last case five keys are dropped before the n.
    EXPECT_EQ(h.terminal.waits, static_cast<int>(keys.size()));
  }
}

// Under a blinking warning the prompt is yellow and steady.
TEST(Console, ConfirmChangePromptsInYellowWithoutBlinking) {
  for (const Key answer : {"Y", "y", "N", "n"}) {
    SCOPED_TRACE(answer);
    Harness h;
    h.console.clear_screen();
    h.console.set_colour(colour::warning);
    h.console.print_line("*WARNING* You are about to write changes to B3M2BM.TIE");
    // Three keys are dropped before the answer, which makes the four waits checked below.
    h.terminal.type({enter, "x", up, answer});
    EXPECT_EQ(h.console.confirm_change(), answer == "Y" || answer == "y");
    EXPECT_EQ(h.terminal.waits, 4);
    expect_screen(h.terminal.screen,
                  {{{colour::warning, "*WARNING* You are about to write changes to B3M2BM.TIE"}},
                   {{colour::yellow, "Proceed with change (Y/N):"}}});
    // The warning is on row 1 and the prompt on row 2; the prompt ends its line, so whatever
    // follows starts on row 3.
    EXPECT_EQ(h.terminal.screen.cursor_row(), 3);
    EXPECT_EQ(h.terminal.screen.cursor_column(), 1);
  }
}

TEST(Console, WaitForSpaceIgnoresEnterAndEverythingButTheBlank) {
  Harness h;
  h.console.clear_screen();
  // The blinking colour is left on purpose: the notice has to set its own white and yellow.
  h.console.set_colour(colour::warning);
  // Six keys are ignored and the blank is the seventh wait; "after" must remain for the next
  // screen.
  h.terminal.type({enter, line_feed, escape, "Y", "E", up, " ", "after"});
  h.console.wait_for_space();
  EXPECT_EQ(h.terminal.waits, 7);
  expect_screen(h.terminal.screen,
                {{{colour::white, "Changes Written!"}}, {{colour::yellow, "Press Space Bar..."}}});
  EXPECT_EQ(h.terminal.take_left_over(), "after");
}

std::size_t colour_changes(const std::string& output) {
  std::size_t count = 0;
  // ansi::set_colour() starts each of its sequences with these characters, so counting them counts
  // the colour changes sent.
  for (std::size_t at = output.find("\x1b[0;"); at != std::string::npos;
       at = output.find("\x1b[0;", at + 1)) {
    ++count;
  }
  return count;
}

TEST(ScreenRows, DrawRowsChangesColourOnlyWhenItDiffers) {
  // A row without a LineEnd ends its line. The number inserts bring a blank on both sides with
  // them, while the text insert adds none, so "file " has to carry its own.
  constexpr Row rows[] = {
      {colour::yellow, "Edit Battle", LineEnd::stays},
      {colour::yellow, "", LineEnd::stays, Insert::first_number},
      {colour::yellow, "Menu:"},
      {colour::yellow, "-----"},
      {colour::white, "A) all of battle", LineEnd::stays},
      {colour::white, "", LineEnd::new_line, Insert::first_number},
      {colour::white, "mission", LineEnd::stays},
      {colour::white, "", LineEnd::new_line, Insert::second_number},
      {colour::warning, "file ", LineEnd::stays},
      {colour::warning, "", LineEnd::new_line, Insert::text},
      {colour::yellow, ""},
      {colour::yellow, "Enter Selection:", LineEnd::stays},
  };
  struct Case {
    Colour before;
    std::size_t changes;
  };
  // From yellow, the rows change to white, to the warning colour and back to yellow, three
  // changes; starting from grey adds the one to the first yellow.
  for (const Case c : {Case{colour::yellow, 3}, Case{colour::grey, 4}}) {
    SCOPED_TRACE(static_cast<int>(c.before));
    Harness h;
    h.console.set_colour(c.before);
    h.console.clear_screen();
    // Setting the colour and clearing the screen have already written sequences, which must not be
    // counted.
    h.terminal.output.clear();
    draw_rows(h.console, rows, {4, 2}, "B4M2BM.TIE");
    EXPECT_EQ(colour_changes(h.terminal.output), c.changes);
    expect_screen(h.terminal.screen, {{{colour::yellow, "Edit Battle 4 Menu:"}},
                                      {{colour::yellow, "-----"}},
                                      {{colour::white, "A) all of battle 4 "}},
                                      {{colour::white, "mission 2 "}},
                                      {{colour::warning, "file B4M2BM.TIE"}},
                                      {},
                                      {{colour::yellow, "Enter Selection:"}}});
    EXPECT_EQ(h.terminal.screen.cursor_row(), 7);
    // "Enter Selection:" has 16 characters and its row does not end the line, so the cursor stays
    // right behind it.
    EXPECT_EQ(h.terminal.screen.cursor_column(), 17);
    EXPECT_EQ(h.console.colour(), colour::yellow);
  }
}

}  // namespace
}  // namespace hw::test
