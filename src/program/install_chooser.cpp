#include "program/install_chooser.hpp"

#include <algorithm>
#include <string>

#include "installs/install_labels.hpp"
#include "shell/menu.hpp"
#include "shell/screen_rows.hpp"

namespace hw {
namespace {

constexpr Row heading_rows[] = {
    {colour::light_red, "TIE Fighter - Hangarwright"},
    {colour::yellow, ""},
    {colour::yellow, "The game's mission folders found:"},
    {colour::yellow, "---------------------------------", LineEnd::stays},
};

constexpr Row closing_rows[] = {
    {colour::light_magenta, "E) Abort"},
    {colour::yellow, ""},
    {colour::yellow, "Enter Selection:", LineEnd::stays},
};

// One line of the screen holds at most this many characters, so none wraps.
constexpr std::size_t line_width = 79;

}  // namespace

std::optional<std::size_t> choose_install(Console& console,
                                          std::span<const installs::FoundFolder> folders) {
  const std::size_t offered = std::min(folders.size(), most_offered_folders);
  draw_screen(console, heading_rows);
  // The colour of the list is set before the heading's line ends: a console that counts the
  // bytes of a colour change as columns (Wine's) then breaks no line of the list.
  console.set_colour(colour::white);
  console.print_line();
  for (std::size_t i = 0; i < offered; ++i) {
    const char key = static_cast<char>('1' + i);
    const std::string start = std::string{key, ')', ' '} + installs::label(folders[i]) + ": ";
    const std::size_t room = line_width > start.size() ? line_width - start.size() : 0;
    console.print_line(start + installs::shown_path(folders[i].path, room));
  }
  draw_rows(console, closing_rows);
  const std::optional<int> chosen = choose_number(console, static_cast<int>(offered));
  if (!chosen) return std::nullopt;
  return static_cast<std::size_t>(*chosen - 1);
}

}  // namespace hw
