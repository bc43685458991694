// Whether the screens can be shown where the program's standard output goes, and the words for
// a place that cannot show them or a window too small for them. The check itself is each
// system's (screen_place_posix, screen_place_windows).
#pragma once

#include <string>
#include <string_view>

namespace hw {

enum class ScreenPlace : unsigned char {
  terminal,        // the screens are drawn
  not_a_terminal,  // a file or a pipe: the program works as ever, and nobody sees the screens
  dumb_terminal,   // a terminal that cannot place the cursor or clear: the screens cannot be shown
};

ScreenPlace standard_screen_place();
// What the program says, once, on standard error; nothing for a terminal.
std::string_view screen_place_message(ScreenPlace place);

// The size every screen is drawn for: the lowest row any screen writes is row 24 (a longer
// report scrolls anyway).
inline constexpr int screen_rows = 24;
inline constexpr int screen_columns = 80;
// A size a terminal reports as 0 is one it does not know, and is taken as large enough.
bool too_small_for_screens(int rows, int columns);
// The one line shown in place of a screen while the window is too small for it.
std::string size_request();
// A key that leaves the program from the size request: E, e or Escape.
bool leaves_size_request(std::string_view key);

}  // namespace hw
