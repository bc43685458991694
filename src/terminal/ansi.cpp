/*
 * Builds the two escape sequences that depend on run-time values, the colour and the cursor's
 * place.
 */
#include "terminal/ansi.hpp"

#include <array>

namespace hw::ansi {
namespace {
constexpr std::array<int, 16> foregrounds{30, 34, 32, 36, 31, 35, 33, 37,
                                          90, 94, 92, 96, 91, 95, 93, 97};
}

int sgr_foreground(Colour c) {
  // The remainder drops the blink part: warning is 12 + 16 = 28, 28 % 16 is 12, giving 91.
  return foregrounds[c % 16];
}

std::string set_colour(Colour c) {
  std::string s = "\x1b[0;";
  if (c >= colour::blink) s += "5;";
  s += std::to_string(sgr_foreground(c));
  s += ";40m";
  return s;
}

std::string place_cursor(int row, int column) {
  return "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H";
}

}  // namespace hw::ansi
