// The screen that offers the mission folders found when the program was started elsewhere.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "installs/install_search.hpp"
#include "shell/console.hpp"

namespace hw {

// One screen shows up to nine folders, one digit each; more are shown eight to a page, and "9"
// turns to the next page (after the last, back to the first).
inline constexpr std::size_t most_on_one_page = 9;

// Shows the folders, numbered from 1, and waits for a digit or E; the index of the folder
// chosen, or none for E (Abort). Paths start with "~" for the home folder `home`.
std::optional<std::size_t> choose_install(Console& console,
                                          std::span<const installs::FoundFolder> folders,
                                          std::string_view home);

}  // namespace hw
