/*
 * Turns a stream of terminal bytes into a grid of cells that tests can read. feed hands the bytes
 * one by one to take, a state machine that keeps unfinished escape sequences and UTF-8 characters
 * between calls. Finished ones go to sequence_done and put, which move the cursor, set the pen and
 * fill cells. Positions are kept from 0 inside and given from 1 outside.
 */
#include "support/grid_screen.hpp"
#include "support/screen_reading.hpp"

#include <stdexcept>
#include <vector>

namespace hw::test {
namespace {

[[noreturn]] void unexpected(const std::string& what) {
  throw std::logic_error("the screen grid met " + what + ", which the program never sends");
}

// An empty part counts as 0, so "5;;33" gives 5, 0, 33. The empty text gives a single 0, which
// makes ESC [m a full reset.
std::vector<int> numbers_in(const std::string& parameters) {
  std::vector<int> numbers;
  std::size_t start = 0;
  while (start <= parameters.size()) {
    const std::size_t end = std::min(parameters.find(';', start), parameters.size());
    const std::string part = parameters.substr(start, end - start);
    if (part.find_first_not_of("0123456789") != std::string::npos) {
      unexpected("the parameters \"" + parameters + "\"");
    }
    numbers.push_back(part.empty() ? 0 : std::stoi(part));
    start = end + 1;
  }
  return numbers;
}

// Gives how many bytes must follow the lead byte. C0, C1 and anything above F4 never occur in
// valid UTF-8, and 80 to BF cannot start a character.
int utf8_continuations(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 1;
  if (lead >= 0xE0 && lead <= 0xEF) return 2;
  if (lead >= 0xF0 && lead <= 0xF4) return 3;
  unexpected("the byte " + std::to_string(lead));
}

}  // namespace

GridScreen::GridScreen() {
  for (auto& line : cells_) {
    for (Cell& c : line) erase(c);
  }
}

// A cleared cell takes the colours being written with, as terminals that erase in the
// background colour do (libvterm among them), but neither blink nor a character.
void GridScreen::erase(Cell& cell) const {
  cell = Cell{" ", fg_, bg_, false, false};
}

void GridScreen::feed(std::string_view bytes) {
  for (char c : bytes) take(static_cast<unsigned char>(c));
}

void GridScreen::take(unsigned char byte) {
  if (byte == 0x18) {  // CAN: whatever sequence was under way is dropped
    state_ = State::ground;
    parameters_.clear();
    return;
  }
  switch (state_) {
    case State::escape:
      if (byte != '[') unexpected("ESC " + std::string(1, static_cast<char>(byte)));
      state_ = State::csi;
      parameters_.clear();
      return;
    case State::csi:
      // The question mark is kept with the digits, so that "?25" can be told from "25". Any other
      // byte ends the sequence.
      if ((byte >= '0' && byte <= '9') || byte == ';' || byte == '?') {
        parameters_ += static_cast<char>(byte);
        return;
      }
      state_ = State::ground;
      sequence_done(static_cast<char>(byte));
      return;
    case State::ground:
      break;
  }
  // Tested before the control bytes, so an ESC in the middle of a character throws and starts no
  // sequence. For E2 96 88 the count goes 2, 1, 0, and the third byte puts the whole character.
  if (continuation_left_ > 0) {
    if (byte < 0x80 || byte > 0xBF) unexpected("a broken UTF-8 character");
    character_ += static_cast<char>(byte);
    if (--continuation_left_ == 0) put(character_);
    return;
  }
  if (byte == 0x1b) {
    state_ = State::escape;
  } else if (byte == '\r') {
    column_ = 0;
    wrap_pending_ = false;
  } else if (byte == '\n') {
    line_feed();
  } else if (byte == '\b') {
    if (column_ > 0) --column_;
    wrap_pending_ = false;
  } else if (byte >= 0x20 && byte < 0x7f) {
    put(std::string(1, static_cast<char>(byte)));
  } else if (byte >= 0x80) {
    character_ = std::string(1, static_cast<char>(byte));
    continuation_left_ = utf8_continuations(byte);
  } else {
    unexpected("the control byte " + std::to_string(byte));
  }
}

void GridScreen::line_feed() {
  wrap_pending_ = false;
  if (row_ < rows - 1) {
    ++row_;
    return;
  }
  // Scrolls from the top down, so each row is copied before it is overwritten.
  for (int r = 0; r < rows - 1; ++r) cells_[r] = cells_[r + 1];
  for (Cell& c : cells_[rows - 1]) erase(c);
}

void GridScreen::put(const std::string& character) {
  // The 80th character leaves the cursor in the last column, and only the 81st moves to the next
  // row. A full bottom row therefore does not scroll the screen by itself.
  if (wrap_pending_) {
    column_ = 0;
    line_feed();
  }
  cells_[row_][column_] = Cell{character, fg_, bg_, blink_, true};
  if (column_ == columns - 1) {
    wrap_pending_ = true;  // the cursor stays on the last column until the next character
  } else {
    ++column_;
  }
}

void GridScreen::sequence_done(char final) {
  const std::string p = parameters_;
  if (final == 'm' && p.find('?') == std::string::npos) {
    // Codes apply from left to right: "0;5;93" resets, turns blink on, then picks colour 93 - 90 +
    // 8 = 11.
    for (int n : numbers_in(p)) {
      if (n == 0) {
        fg_ = -1;
        bg_ = -1;
        blink_ = false;
      } else if (n == 5) {
        blink_ = true;
      } else if (n >= 30 && n <= 37) {
        fg_ = n - 30;
      } else if (n >= 90 && n <= 97) {
        fg_ = n - 90 + 8;
      } else if (n == 40) {
        bg_ = 0;
      } else {
        unexpected("the colour " + std::to_string(n));
      }
    }
  } else if (final == 'H' && p.find('?') == std::string::npos) {
    const std::vector<int> at = numbers_in(p);
    // A missing or zero number means 1, and large ones stop at the edge: "99;200" lands on row_
    // 24, column_ 79.
    const int row = at.empty() || at[0] == 0 ? 1 : at[0];
    const int column = at.size() < 2 || at[1] == 0 ? 1 : at[1];
    if (at.size() > 2) unexpected("ESC [" + p + "H");
    row_ = std::min(row, rows) - 1;
    column_ = std::min(column, columns) - 1;
    wrap_pending_ = false;
  } else if (final == 'J' && p == "2") {
    // The cursor stays where it was, and so does a pending wrap.
    for (auto& line : cells_) {
      for (Cell& c : line) erase(c);
    }
  } else if ((final == 'l' || final == 'h') && p == "?25") {
    cursor_visible_ = final == 'h';
  } else {
    unexpected("ESC [" + p + final);
  }
}

Cell GridScreen::cell(int row, int column) const {
  // Row or column 0 wraps to a huge index, so at() throws for it as for one past the edge.
  return cells_.at(static_cast<std::size_t>(row - 1)).at(static_cast<std::size_t>(column - 1));
}

std::string GridScreen::row_text(int row) const {
  return reading::row_text(*this, row);
}

std::string GridScreen::text() const {
  return reading::text(*this);
}

int GridScreen::row_fg(int row) const {
  // -1 stands both for a row without a character and for one in the default colour.
  const std::optional<Cell> first = reading::first_character(*this, row);
  return first ? first->fg : -1;
}

bool GridScreen::row_blinks(int row) const {
  const std::optional<Cell> first = reading::first_character(*this, row);
  return first && first->blink;
}

Cell GridScreen::pen() const {
  // Only the colours and blink carry meaning here.
  return Cell{"", fg_, bg_, blink_, false};
}

}  // namespace hw::test
