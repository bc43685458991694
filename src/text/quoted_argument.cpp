#include "text/quoted_argument.hpp"

namespace hw {
namespace {

// How far a UTF-8 character starting at `at` runs when it is well formed and printable; 0 when
// it is not.
std::size_t utf8_length(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    if (lead == 0xC2) low = 0xA0;  // the C1 controls, which some terminals obey, stay escaped
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // no overlong forms
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // nothing past U+10FFFF
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(text[at + i]);
    if (byte < (i == 1 ? low : 0x80) || byte > (i == 1 ? high : 0xBF)) return 0;
  }
  return length;
}

}  // namespace

std::string quoted(std::string_view argument) {
  constexpr char hex[] = "0123456789abcdef";
  std::string text = "'";
  for (std::size_t i = 0; i < argument.size();) {
    const auto byte = static_cast<unsigned char>(argument[i]);
    if (byte >= 0x80) {
      if (const std::size_t length = utf8_length(argument, i); length > 0) {
        text += argument.substr(i, length);
        i += length;
        continue;
      }
    }
    if (byte < 0x20 || byte >= 0x7F) {
      text += "\\x";
      text += hex[byte >> 4];
      text += hex[byte & 0xF];
    } else {
      text += static_cast<char>(byte);
    }
    ++i;
  }
  return text + "'";
}

}  // namespace hw
