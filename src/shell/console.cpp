/*
 * Sends text and ANSI sequences to the terminal while keeping its own count of colour, cursor
 * place and whether a line is open. Text sent to the terminal past this class would leave that
 * count wrong. Key reading narrows in layers: single characters, then an accepted set, then yes or
 * no.
 */
#include "shell/console.hpp"

#include <string>

namespace hw {

void Console::set_colour(Colour c) {
  colour_ = c;
  terminal_.write(ansi::set_colour(c));
}

void Console::clear_screen() {
  terminal_.start_screen();
  // The colour first, so the cleared cells are black and a repaint starts in the right colour.
  terminal_.write(ansi::set_colour(colour_));
  terminal_.write(ansi::clear_screen);
  mid_line_ = false;
  row_ = 1;
  column_ = 1;
}

void Console::print_text(std::string_view text) {
  terminal_.write(text);
  if (!text.empty()) mid_line_ = true;
  column_ += static_cast<int>(text.size());
}

void Console::print_line(std::string_view text) {
  terminal_.write(text);
  terminal_.write(ansi::new_line);
  mid_line_ = false;
  ++row_;
  column_ = 1;
}

void Console::print_number(int number) {
  print_text(" " + std::to_string(number) + " ");
}

// Works within one line, so the row stays. A "1" printed at column 5 moves the column to 6, and
// taking it back returns it to 5.
void Console::take_back(std::string_view shown, bool mid_line_before) {
  for (std::size_t i = 0; i < shown.size(); ++i) terminal_.write(ansi::take_back_character);
  mid_line_ = mid_line_before;
  column_ -= static_cast<int>(shown.size());
}

void Console::place_cursor(int row, int column, bool visible) {
  terminal_.write(ansi::place_cursor(row, column));
  terminal_.write(visible ? ansi::show_cursor : ansi::hide_cursor);
  // Judged from the column alone: column 1 counts as a fresh line even if text already stands
  // there.
  mid_line_ = column > 1;
  row_ = row;
  column_ = column;
}

char Console::read_character() {
  for (;;) {
    const Key key = terminal_.wait_key();
    if (key.size() == 1) return key[0];
  }
}

char Console::read_choice(std::string_view accepted) {
  for (;;) {
    const char key = read_character();
    // The match is exact, so a caller that takes either case lists both, as "YyNn" does.
    if (accepted.find(key) != std::string_view::npos) return key;
  }
}

bool Console::ask_yes_no() {
  const char answer = read_choice("YyNn");
  return answer == 'Y' || answer == 'y';
}

bool Console::confirm_change() {
  set_colour(colour::yellow);
  print_line("Proceed with change (Y/N):");
  return ask_yes_no();
}

void Console::wait_for_space() {
  set_colour(colour::white);
  print_line("Changes Written!");
  set_colour(colour::yellow);
  print_line("Press Space Bar...");
  read_choice(" ");
}

}  // namespace hw
