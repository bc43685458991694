/*
 * Holds the terminal grid against expected lines made of coloured pieces. Each row is compared as
 * two strings, its text and one colour letter per column, so that a mismatch can be read in the
 * failure message; the background is checked cell by cell after that. The checks do not stop the
 * test, so one run reports every row that differs.
 */
#include "support/screen_expect.hpp"

#include <gtest/gtest.h>

namespace hw::test {
namespace {

// One letter per program colour, so a row's colours read as a string in a failure message.
char letter_of(Colour c) {
  switch (c) {
    case colour::grey:
      return 'g';
    case colour::dark_grey:
      return 'd';
    case colour::light_red:
      return 'r';
    case colour::light_magenta:
      return 'm';
    case colour::yellow:
      return 'y';
    case colour::white:
      return 'w';
    case colour::warning:
      return 'R';
    default:
      return '?';
  }
}

// The letter of the colour a cell shows; '!' for a blinking cell in any colour but light red.
char letter_of(const Cell& cell) {
  if (cell.blink) return cell.fg == palette_index(colour::warning) ? 'R' : '!';
  for (Colour c : {colour::grey, colour::dark_grey, colour::light_red, colour::light_magenta,
                   colour::yellow, colour::white}) {
    if (cell.fg == palette_index(c)) return letter_of(c);
  }
  return '?';
}

std::string written_looks(const VtermScreen& screen, int row, std::size_t length) {
  std::string looks;
  // Reads as many columns as the expected text has; anything written beyond them shows up in the
  // text comparison instead.
  for (int column = 1; column <= static_cast<int>(length); ++column) {
    const Cell cell = screen.cell(row, column);
    looks += cell.written ? letter_of(cell) : '~';
  }
  return looks;
}

}  // namespace

int palette_index(Colour c) {
  // The remainder drops the blink, so blinking light red gives the same 9 as the steady colour.
  // Blink is compared separately.
  switch (c % colour::blink) {
    case colour::grey:
      return 7;
    case colour::dark_grey:
      return 8;
    case colour::light_red:
      return 9;
    case colour::light_magenta:
      return 13;
    case colour::yellow:
      return 11;
    case colour::white:
      return 15;
    default:
      return -1;
  }
}

std::string written_text(const VtermScreen& screen, int row) {
  std::string text;
  std::size_t last = 0;
  for (int column = 1; column <= VtermScreen::columns; ++column) {
    const Cell cell = screen.cell(row, column);
    text += cell.written ? cell.text : "~";
    // Remembers the length up to the last written cell, so the cut below removes only the '~'
    // after it: 'A', an unwritten cell and 'B' give "A~B", and an untouched row gives an empty
    // string.
    if (cell.written) last = text.size();
  }
  text.resize(last);
  return text;
}

namespace {

void expect_row(const VtermScreen& screen, int row, const Line& line) {
  std::string text, looks;
  for (const Piece& piece : line) {
    text += piece.text;
    // One letter per byte, while the grid is read one letter per column, so a piece's text needs
    // characters of one byte and one column each.
    looks += std::string(piece.text.size(), letter_of(piece.colour));
  }
  EXPECT_EQ(written_text(screen, row), text);
  EXPECT_EQ(written_looks(screen, row, looks.size()), looks);
  for (int column = 1; column <= VtermScreen::columns; ++column) {
    if (screen.cell(row, column).bg != 0) {
      ADD_FAILURE() << "column " << column << " is not on black";
      // One failure per row is enough; the first wrong column is named.
      break;
    }
  }
}

}  // namespace

void expect_screen(const VtermScreen& screen, const std::vector<Line>& lines) {
  for (int row = 1; row <= VtermScreen::rows; ++row) {
    SCOPED_TRACE("row " + std::to_string(row));
    const std::size_t index = static_cast<std::size_t>(row - 1);
    // A row past the given lines is held against an empty line, so anything written there fails.
    expect_row(screen, row, index < lines.size() ? lines[index] : Line{});
  }
}

void expect_rows(const VtermScreen& screen, int first_row, const std::vector<Line>& lines) {
  int row = first_row;
  for (const Line& line : lines) {
    SCOPED_TRACE("row " + std::to_string(row));
    expect_row(screen, row++, line);
  }
}

std::string grid_dump(const VtermScreen& screen) {
  std::string dump;
  for (int row = 1; row <= VtermScreen::rows; ++row) {
    for (int column = 1; column <= VtermScreen::columns; ++column) {
      const Cell cell = screen.cell(row, column);
      // A written white 'A' on black comes out as "A+15/0 "; '-' marks a cell nothing was written
      // to and 'b' a blinking one.
      dump += cell.text + (cell.written ? "+" : "-") + std::to_string(cell.fg) + "/" +
              std::to_string(cell.bg) + (cell.blink ? "b" : "") + " ";
    }
    dump += '\n';
  }
  dump += "cursor " + std::to_string(screen.cursor_row()) + "," +
          std::to_string(screen.cursor_column()) + (screen.cursor_visible() ? " shown" : " hidden");
  return dump;
}

}  // namespace hw::test
