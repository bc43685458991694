/*
 * Walks a table of rows and sends each to the console: a colour change if needed, then the row's
 * own text, the caller's text or one of the caller's numbers.
 */
#include "shell/screen_rows.hpp"

#include <stdexcept>

namespace hw {

void draw_rows(Console& console, std::span<const Row> rows, std::initializer_list<int> numbers,
               std::string_view text) {
  for (const Row& row : rows) {
    if (row.colour != console.colour()) console.set_colour(row.colour);
    if (row.insert == Insert::none) {
      console.print_text(row.text);
    } else if (row.insert == Insert::text) {
      console.print_text(text);
    } else {
      const std::size_t index = row.insert == Insert::first_number ? 0 : 1;
      // With numbers {7}, a second_number row has index 1 against size 1 and throws; the rows
      // before it are already printed.
      if (index >= numbers.size()) throw std::logic_error("screen row needs a number");
      console.print_number(numbers.begin()[index]);
    }
    if (row.end == LineEnd::new_line) console.print_line();
  }
}

void draw_screen(Console& console, std::span<const Row> rows, std::initializer_list<int> numbers,
                 std::string_view text) {
  console.clear_screen();
  console.set_colour(colour::yellow);
  draw_rows(console, rows, numbers, text);
}

}  // namespace hw
