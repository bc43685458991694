#include "terminal/window_title.hpp"

#include <array>

#include "terminal/ansi.hpp"

namespace hw::window_title {
namespace {

// The beginnings of the TERM values of terminals that take the title sequence.
constexpr std::array<std::string_view, 11> titled_terminals{
    "xterm",   "rxvt",    "screen", "tmux", "alacritty", "foot",
    "wezterm", "konsole", "gnome",  "vte",  "putty"};

// The length of the UTF-8 character that `text` starts with; 0 when it starts with none (an
// overlong form, a surrogate or a stray byte).
std::size_t character_length(std::string_view text) {
  const auto byte = [text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  const std::size_t length = lead < 0x80   ? 1
                             : lead < 0xC2 ? 0
                             : lead < 0xE0 ? 2
                             : lead < 0xF0 ? 3
                             : lead < 0xF5 ? 4
                                           : 0;
  if (length == 0 || length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
  }
  const bool overlong = (lead == 0xE0 && byte(1) < 0xA0) || (lead == 0xF0 && byte(1) < 0x90);
  const bool beyond = (lead == 0xED && byte(1) >= 0xA0) || (lead == 0xF4 && byte(1) >= 0x90);
  return overlong || beyond ? 0 : length;
}

bool is_control(std::string_view character) {
  const auto lead = static_cast<unsigned char>(character[0]);
  if (character.size() == 1) return lead < 0x20 || lead == 0x7F;
  // C1: U+0080 to U+009F.
  return character.size() == 2 && lead == 0xC2 && static_cast<unsigned char>(character[1]) < 0xA0;
}

}  // namespace

bool takes_title(std::string_view term) {
  for (std::string_view start : titled_terminals) {
    if (term.starts_with(start)) return true;
  }
  return false;
}

std::string printable(std::string_view text) {
  std::string out;
  while (!text.empty()) {
    const std::size_t length = character_length(text);
    const std::string_view character = text.substr(0, length == 0 ? 1 : length);
    if (length == 0 || is_control(character)) {
      out += '?';
    } else {
      out += character;
    }
    text.remove_prefix(character.size());
  }
  return out;
}

std::string showing(std::string_view title) {
  return std::string(ansi::keep_title) + std::string(ansi::title_start) + printable(title) +
         std::string(ansi::title_end);
}

}  // namespace hw::window_title
