// The program's own screen bytes (terminal/ansi) read back as the operations they stand for, for
// a console that is drawn through its own calls rather than sent escape sequences. Pure.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "terminal/ansi.hpp"

namespace hw {

struct ScreenOperation {
  enum class Kind : unsigned char {
    text,         // `text`: printable characters, written at the cursor
    new_line,     // CR LF
    colour,       // `colour`: the colour of what follows
    clear,        // the whole window in the current colour
    place,        // `row`, `column`, from 1: the cursor to there
    show_cursor,  // `visible`
  };
  Kind kind = Kind::text;
  std::string_view text;  // a view into the bytes read
  Colour colour = colour::grey;
  int row = 1;
  int column = 1;
  bool visible = true;
  bool operator==(const ScreenOperation&) const = default;
};

// Every operation in `bytes`, in order. Only the sequences the program itself writes are read;
// any other control sequence (ESC [ ... final) and any other control byte is left out, so none
// reaches the console as text.
std::vector<ScreenOperation> screen_operations(std::string_view bytes);

// A console's character attribute for a colour: the PC colour is the foreground as it is, on
// black. A console that cannot blink shows a blinking colour steady.
std::uint16_t console_attribute(Colour c);

}  // namespace hw
