/*
 * Lowers A to Z byte by byte, whatever the locale; names are compared through the same
 * ascii_lower.
 */
#include "text/ascii_case.hpp"

#include <algorithm>

namespace hw::text {

char ascii_lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c;
}

std::string ascii_lowered(std::string_view name) {
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(), ascii_lower);
  return lower;
}

bool same_ignoring_case(std::string_view a, std::string_view b) {
  // Given both ends, std::equal finds names of different lengths unequal, so a prefix never
  // matches.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return ascii_lower(x) == ascii_lower(y); });
}

}  // namespace hw::text
