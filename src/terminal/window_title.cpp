#include "terminal/window_title.hpp"

#include <array>

#include "terminal/ansi.hpp"
#include "text/terminal_text.hpp"

namespace hw::window_title {
namespace {

// The beginnings of the TERM values of terminals that take the title sequence.
constexpr std::array<std::string_view, 11> titled_terminals{
    "xterm",   "rxvt",    "screen", "tmux", "alacritty", "foot",
    "wezterm", "konsole", "gnome",  "vte",  "putty"};

}  // namespace

bool takes_title(std::string_view term) {
  for (std::string_view start : titled_terminals) {
    if (term.starts_with(start)) return true;
  }
  return false;
}

std::string showing(std::string_view title) {
  return std::string(ansi::keep_title) + std::string(ansi::title_start) +
         text::printable(title, text::Backslash::kept) + std::string(ansi::title_end);
}

}  // namespace hw::window_title
