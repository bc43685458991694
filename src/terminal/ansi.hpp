// The bytes the program sends to the terminal. Pure: no system calls.
//
// Every sequence emitted:
//   ESC[0;FG;40m    colour (ESC[0;5;FG;40m blinking): the leading 0 drops a blink left by a
//                   warning, the 40 keeps the background black on a light-themed terminal
//   ESC[2J ESC[H    clear the screen (in the black just set) and go home
//   ESC[ROW;COLH    place the cursor
//   ESC[?25l/h      hide / show the cursor
//   CR LF           end a line; at the bottom row the terminal scrolls
//   BS SP BS        take back the character before the cursor
//   ESC[0m ESC[?25h  restore on the way out, after a CAN when a signal cut a sequence short
//   ESC[22;0t ESC]2;TITLE ESC\   keep the window's title on the terminal's stack, show ours
//   ESC[23;0t       give the kept title back
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace hw {

// Colour numbers of the PC text console: 0 to 15, plus 16 for blinking.
using Colour = std::uint8_t;

namespace colour {
inline constexpr Colour grey = 7;
inline constexpr Colour dark_grey = 8;
inline constexpr Colour light_red = 12;
inline constexpr Colour light_magenta = 13;
inline constexpr Colour yellow = 14;
inline constexpr Colour white = 15;
inline constexpr Colour blink = 16;
inline constexpr Colour warning = light_red + blink;  // blinking light red
}  // namespace colour

namespace ansi {

// SGR foreground for a PC colour: the red and blue bits swap places, bright colours are 90-97.
int sgr_foreground(Colour c);
std::string set_colour(Colour c);
inline constexpr std::string_view clear_screen = "\x1b[2J\x1b[H";
std::string place_cursor(int row, int column);
inline constexpr std::string_view hide_cursor = "\x1b[?25l";
inline constexpr std::string_view show_cursor = "\x1b[?25h";
inline constexpr std::string_view new_line = "\r\n";
inline constexpr std::string_view take_back_character = "\b \b";
inline constexpr std::string_view restore = "\x1b[0m\x1b[?25h";
// CAN: ends a sequence a signal cut short, so what follows it is read as meant.
inline constexpr std::string_view cancel_sequence = "\x18";
inline constexpr std::string_view keep_title = "\x1b[22;0t";
inline constexpr std::string_view title_start = "\x1b]2;";
inline constexpr std::string_view title_end = "\x1b\\";
inline constexpr std::string_view give_back_title = "\x1b[23;0t";

}  // namespace ansi
}  // namespace hw
