// How a found mission folder is named to a person: "Steam, 1998 Windows edition", and its path
// made safe and short enough for one line of the screen.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "installs/install_search.hpp"

namespace hw::installs {

std::string_view edition_text(Edition edition);
// "Steam", "GOG in a Wine prefix", "retail CD in a Proton prefix", "Heroic, GOG".
std::string store_text(const FoundFolder& folder);
// "Steam, 1998 Windows edition"; a folder with fewer than its edition's files says how many it
// holds: "Steam, 1998 Windows edition (3 of 105 files)".
std::string label(const FoundFolder& folder);

// The path as a terminal may be given it: every byte that is not a printable character of
// UTF-8 shown as an escape ("\t", "\x1b"), and a backslash as "\\" in a POSIX path (in a Windows
// path, which starts with its drive, a backslash is the separator and no name holds one).
std::string shown_path(std::string_view path);
// The path `shown` (already made safe) in at most `columns` characters: whole when it fits,
// else its first and last two names with "…" in place of names between, keeping the first name
// in which it parts from each of `others` (the paths shown beside it), and as many more from
// each end as fit (the start names the library, the end the edition's folder); a path whose
// ends alone do not fit is cut in its middle wherever it must.
std::string shortened(std::string_view shown, std::size_t columns,
                      std::span<const std::string> others = {});
// The path with the home folder `home` at its start shown as "~" ("~/GOG Games/…").
std::string home_as_tilde(std::string_view path, std::string_view home);

// "A, B and C": where the search looked, the home `home` shown as "~" ("~/.steam/steam").
std::string places_text(const SearchResult& result, std::string_view home = {});
// "the search was cut short in PLACE (N folders); name the folder with -C", one line for each
// place whose budget of looks ran out.
std::vector<std::string> cut_short_lines(const SearchResult& result);

}  // namespace hw::installs
