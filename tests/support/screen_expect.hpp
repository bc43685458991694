// Whole-screen checks on the terminal grid: every cell's character, colour, blink and background,
// blanks at the end of a line included.
#pragma once

#include <string>
#include <vector>

#include "support/vterm_screen.hpp"
#include "terminal/ansi.hpp"

namespace hw::test {

// A piece of a line in one of the program's colour numbers (28 is blinking light red).
struct Piece {
  Colour colour;
  std::string text;
};
using Line = std::vector<Piece>;

// The palette index a terminal shows for a program colour (SGR 37/90/91/93/95/97 are 7/8/9/11/
// 13/15), or -1 for a colour the program does not use.
int palette_index(Colour c);

// The characters written on a row from column 1 up to the last cell written, trailing blanks
// included; a cell inside that stretch that nothing was written to shows as '~'.
std::string written_text(const VtermScreen& screen, int row);

// The screen holds exactly `lines` from the top: each row's written text character for
// character, each written cell in its piece's colour and blink, nothing written below, and every
// cell on black.
void expect_screen(const VtermScreen& screen, const std::vector<Line>& lines);
// The same for the rows from `first_row` on, as many as `lines` has; other rows are not looked at.
void expect_rows(const VtermScreen& screen, int first_row, const std::vector<Line>& lines);

// Every cell and the cursor, for comparing two screens as a whole.
std::string grid_dump(const VtermScreen& screen);

}  // namespace hw::test
