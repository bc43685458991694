// Telling a folder of the game's mission files and its edition from the files it holds.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "installs/system_view.hpp"

namespace hw::installs {

enum class Edition { floppy_1994, cd_1995, windows_1998 };

// A file the 13-battle editions add to the 1994 edition's 60: battles 8 to 13, the Missile
// Boat's Combat Chamber set and the training mission. Any of them marks one of those editions.
bool marks_thirteen_battles(std::string_view file_name);
// Beside the mission folder, the program of the 1998 Windows edition.
inline constexpr std::string_view windows_edition_program = "TIE95.EXE";

// The edition of a mission folder from its entries and those of the folder holding it; none
// when it holds none of the catalogue's mission files (names in any case).
std::optional<Edition> mission_folder_edition(std::span<const FolderEntry> mission_entries,
                                              std::span<const FolderEntry> beside);
// How many of the catalogue's files (the training mission included) the entries hold, each
// name counted once whatever its case; and how many the edition has in all (60 or 105).
std::size_t catalogue_files_held(std::span<const FolderEntry> mission_entries);
std::size_t files_of_edition(Edition edition);

}  // namespace hw::installs
