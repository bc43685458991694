// Fixed screens as data: rows of colour, text and line end, walked by one function.
#pragma once

#include <initializer_list>
#include <span>
#include <string_view>

#include "shell/console.hpp"

namespace hw {

enum class LineEnd { new_line, stays };
// A row prints its text, one of the numbers handed to draw_rows through print_number, or the
// text handed to draw_rows (a file name, a craft label).
enum class Insert { none, first_number, second_number, text };

struct Row {
  Colour colour;
  std::string_view text;
  LineEnd end = LineEnd::new_line;
  Insert insert = Insert::none;
};

// Sets a row's colour only when it differs from the current one, as every screen does.
void draw_rows(Console& console, std::span<const Row> rows, std::initializer_list<int> numbers = {},
               std::string_view text = {});

// A new screen: the display cleared, the colour set to yellow, then the rows.
void draw_screen(Console& console, std::span<const Row> rows,
                 std::initializer_list<int> numbers = {}, std::string_view text = {});

}  // namespace hw
