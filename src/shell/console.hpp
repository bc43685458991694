// The console operations every screen is drawn and driven with: one current colour, text written
// at the cursor from the top down, single keys taken without echo.
#pragma once

#include <string_view>

#include "terminal/ansi.hpp"
#include "terminal/terminal.hpp"

namespace hw {

class Console {
 public:
  explicit Console(Terminal& terminal) : terminal_(terminal) {}

  void set_colour(Colour c);
  void clear_screen();
  void print_text(std::string_view text);
  void print_line(std::string_view text = {});
  // A blank, the digits and a blank: battle 3 shows as " 3 ".
  void print_number(int number);
  void place_cursor(int row, int column, bool visible);
  // Takes back `shown`, the last text printed on this line, and leaves the line as it was
  // before it (`mid_line_before`).
  void take_back(std::string_view shown, bool mid_line_before);

  // Waits for the next key that is one character and returns it. A key without a character (an
  // arrow, a function key) is dropped without a trace, so its bytes never pass for letters.
  char read_character();
  // Waits for one of the one-character keys listed in `accepted` and returns it. Every other
  // key is dropped without a trace.
  char read_choice(std::string_view accepted);
  bool ask_yes_no();
  // Prints "Proceed with change (Y/N):" and takes the answer.
  bool confirm_change();
  // Sends what was printed to the terminal now, before a wait that is not for a key.
  void show_now() { terminal_.flush(); }
  // Prints "Changes Written!" and "Press Space Bar..." and waits for the blank key.
  void wait_for_space();

  Colour colour() const { return colour_; }
  // Where the cursor is, from (1, 1) at the top left of the last cleared screen, counted from
  // what was printed and placed (the screens' text is ASCII and never wraps). A line ended on the
  // terminal's last row scrolls, which the count does not follow: only the short menus above the
  // bottom ask for it.
  int row() const { return row_; }
  int column() const { return column_; }
  // True when text has been written since the last line end: a message must start a new line.
  bool mid_line() const { return mid_line_; }

 private:
  Terminal& terminal_;
  Colour colour_ = colour::grey;
  bool mid_line_ = false;
  int row_ = 1;
  int column_ = 1;
};

}  // namespace hw
