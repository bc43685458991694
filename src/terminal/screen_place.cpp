/*
 * Keeps the wording and the rules for places where the screens cannot be shown, from the refusal
 * message to the request for a larger window and the keys that leave it.
 */
#include "terminal/screen_place.hpp"

#include "terminal/ansi.hpp"

namespace hw {

std::string_view screen_place_message(ScreenPlace place) {
  switch (place) {
    case ScreenPlace::not_a_terminal:
      return "standard output is not a terminal: the screens are written to it";
    case ScreenPlace::dumb_terminal:
      return "this terminal (TERM=dumb) cannot show the screens";
    case ScreenPlace::terminal:
      break;
  }
  return {};
}

bool too_small_for_screens(int rows, int columns) {
  // Each side is judged alone: 23 by 80 is too small, 24 by 0 is not.
  return (rows > 0 && rows < screen_rows) || (columns > 0 && columns < screen_columns);
}

std::string size_request() {
  return ansi::set_colour(colour::grey) + std::string(ansi::clear_screen) +
         "Please make this window at least 80 columns by 24 rows. Ctrl-C or E leaves.";
}

bool leaves_size_request(std::string_view key) {
  return key == "E" || key == "e" || key == "\x1b";
}

}  // namespace hw
