// The readings a screen of cells gives, the same for libvterm's screen and the program's own
// grid: a row's text, the whole text, a row's first character's colour and blink.
#pragma once

#include <optional>
#include <string>

#include "support/grid_screen.hpp"

namespace hw::test::reading {

template <typename Screen>
std::string row_text(const Screen& screen, int row) {
  std::string s;
  for (int col = 1; col <= Screen::columns; ++col) s += screen.cell(row, col).text;
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

template <typename Screen>
std::string text(const Screen& screen) {
  int last = 0;
  for (int row = 1; row <= Screen::rows; ++row) {
    if (!row_text(screen, row).empty()) last = row;
  }
  std::string s;
  for (int row = 1; row <= last; ++row) {
    s += row_text(screen, row);
    s += '\n';
  }
  return s;
}

// The row's first non-blank character, none for an empty row.
template <typename Screen>
std::optional<Cell> first_character(const Screen& screen, int row) {
  for (int col = 1; col <= Screen::columns; ++col) {
    Cell c = screen.cell(row, col);
    if (c.text != " ") return c;
  }
  return std::nullopt;
}

}  // namespace hw::test::reading
