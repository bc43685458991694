// The screen that offers the mission folders found when the program was started elsewhere.
#pragma once

#include <cstddef>
#include <optional>
#include <span>

#include "installs/install_search.hpp"
#include "shell/console.hpp"

namespace hw {

// The screen offers at most this many, one digit each.
inline constexpr std::size_t most_offered_folders = 9;

// Shows the folders, numbered from 1, and waits for a digit or E; the index of the folder
// chosen, or none for E (Abort).
std::optional<std::size_t> choose_install(Console& console,
                                          std::span<const installs::FoundFolder> folders);

}  // namespace hw
