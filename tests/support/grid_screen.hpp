// What a terminal shows for the bytes this program sends, read by a small grid of its own: the
// stand-in for libvterm where libvterm is not built (the Windows tests). It knows exactly the
// sequences the program emits and fails loudly on anything else, so it can never pass a screen
// a real terminal would show differently without saying so; on POSIX a test holds it to
// libvterm's reading of the same bytes.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace hw::test {

struct Cell {
  std::string text;  // the character, UTF-8; a blank for an empty cell
  int fg = -1;       // palette index, -1 for the terminal's default
  int bg = -1;
  bool blink = false;
  bool written = false;  // false for a cell nothing was written to since it was cleared
};

class GridScreen {
 public:
  static constexpr int rows = 25;
  static constexpr int columns = 80;

  GridScreen();

  // Throws std::logic_error on a byte or sequence the program never sends.
  void feed(std::string_view bytes);
  // Rows and columns count from 1, as the program's console does.
  Cell cell(int row, int column) const;
  std::string row_text(int row) const;
  std::string text() const;
  int row_fg(int row) const;
  bool row_blinks(int row) const;
  int cursor_row() const { return row_ + 1; }
  int cursor_column() const { return column_ + 1; }
  bool cursor_visible() const { return cursor_visible_; }
  Cell pen() const;

 private:
  void take(unsigned char byte);
  void sequence_done(char final);
  void put(const std::string& character);
  void line_feed();
  void erase(Cell& cell) const;

  std::array<std::array<Cell, columns>, rows> cells_;
  int row_ = 0;
  int column_ = 0;
  bool wrap_pending_ = false;  // a character went into the last column; the next one wraps
  bool cursor_visible_ = true;
  int fg_ = -1;
  int bg_ = -1;
  bool blink_ = false;
  enum class State { ground, escape, csi } state_ = State::ground;
  std::string parameters_;
  std::string character_;  // the bytes of a UTF-8 character so far
  int continuation_left_ = 0;
};

}  // namespace hw::test
