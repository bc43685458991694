// How a found mission folder is named to a person: "Steam, 1998 Windows edition", and its path
// made safe and short enough for one line of the screen.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "installs/install_search.hpp"

namespace hw::installs {

std::string_view edition_text(Edition edition);
// "Steam", "GOG in a Wine prefix", "retail CD in a Proton prefix".
std::string store_text(const FoundFolder& folder);
// "Steam, 1998 Windows edition".
std::string label(const FoundFolder& folder);

// The path with every control character shown as '?', so a folder's name can send nothing to
// the terminal; longer than `columns` characters, its middle gives way to "…".
std::string shown_path(std::string_view path, std::size_t columns);

// "A, B and C": where the search looked.
std::string places_text(const SearchResult& result);

}  // namespace hw::installs
