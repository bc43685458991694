#include "program/install_chooser.hpp"

#include <algorithm>
#include <string>
#include <vector>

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
// With more folders than one screen shows, a page holds this many and "9" turns it.
constexpr std::size_t on_a_page = most_on_one_page - 1;

// The paths as the screen shows them, home as "~", before they are shortened.
std::vector<std::string> shown_paths(std::span<const installs::FoundFolder> folders,
                                     std::string_view home) {
  std::vector<std::string> paths;
  paths.reserve(folders.size());
  for (const installs::FoundFolder& folder : folders) {
    paths.push_back(
        installs::home_as_tilde(installs::shown_path(folder.path), installs::shown_path(home)));
  }
  return paths;
}

// A folder's line: its key, its label and as much of its path as fits, keeping what tells it
// from the other folders' paths.
std::string folder_line(char key, const installs::FoundFolder& folder, std::size_t index,
                        std::span<const std::string> paths) {
  const std::string start = std::string{key, ')', ' '} + installs::label(folder) + ": ";
  const std::size_t room = line_width > start.size() ? line_width - start.size() : 0;
  return start + installs::shortened(paths[index], room, paths);
}

std::string page_line(std::size_t next, std::size_t all) {
  const std::size_t last = std::min(next + on_a_page, all);
  return std::string(next == 0 ? "9) First page" : "9) Next page") + ": folders " +
         std::to_string(next + 1) + " to " + std::to_string(last) + " of " + std::to_string(all);
}

// What a page's key chose: a folder, a turn of the page, or neither (E).
struct PageChoice {
  std::optional<std::size_t> folder;
  bool turned = false;
};

// The page of the folders from `first` on, and the key pressed on it.
PageChoice show_page(Console& console, std::span<const installs::FoundFolder> folders,
                     std::size_t first, std::span<const std::string> paths) {
  const bool paged = folders.size() > most_on_one_page;
  const std::size_t shown = std::min(folders.size() - first, paged ? on_a_page : folders.size());
  draw_screen(console, heading_rows);
  // The colour of the list is set before the heading's line ends: a console that counts the
  // bytes of a colour change as columns (Wine's) then breaks no line of the list.
  console.set_colour(colour::white);
  console.print_line();
  for (std::size_t i = 0; i < shown; ++i) {
    const std::size_t index = first + i;
    console.print_line(folder_line(static_cast<char>('1' + i), folders[index], index, paths));
  }
  const std::size_t next = first + shown < folders.size() ? first + shown : 0;
  if (paged) console.print_line(page_line(next, folders.size()));
  draw_rows(console, closing_rows);
  const int keys = static_cast<int>(paged ? most_on_one_page : shown);
  for (;;) {
    const std::optional<int> chosen = choose_number(console, keys);
    if (!chosen) return {};
    const auto index = static_cast<std::size_t>(*chosen - 1);
    if (paged && index == on_a_page) return {.folder = {}, .turned = true};
    // The last page may show fewer: a digit past them is no folder's.
    if (index < shown) return {.folder = first + index, .turned = false};
  }
}

}  // namespace

std::optional<std::size_t> choose_install(Console& console,
                                          std::span<const installs::FoundFolder> folders,
                                          std::string_view home) {
  const std::vector<std::string> paths = shown_paths(folders, home);
  for (std::size_t first = 0;;) {
    const PageChoice choice = show_page(console, folders, first, paths);
    if (!choice.turned) return choice.folder;
    first = first + on_a_page < folders.size() ? first + on_a_page : 0;
  }
}

}  // namespace hw
