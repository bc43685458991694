// The search for the game's installs: every mission folder of the game the usual places hold,
// each with where it came from and its edition. It reads only, and writes nothing anywhere.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "installs/edition_marks.hpp"
#include "installs/system_view.hpp"

namespace hw::installs {

// unknown: installed by a launcher of its own, from a store it does not tell.
enum class Store { steam, gog, retail_cd, unknown };
// A Windows install kept in a Wine prefix (Proton's are Steam's own).
enum class Prefix { none, wine, proton };
// The launcher that installed it, when one other than the store's own did.
enum class Launcher { none, heroic, lutris, bottles };

struct FoundFolder {
  std::string path;  // the mission folder, as this system names it
  Store store;
  Prefix prefix;
  Edition edition;
  std::size_t files = 0;  // the catalogue's files it holds (of 60 or 105)
  Launcher launcher = Launcher::none;
  friend bool operator==(const FoundFolder&, const FoundFolder&) = default;
};

// A place whose folders were more than the search looks at in one place.
struct CutShort {
  std::string place;
  std::size_t folders = 0;  // looked at before it stopped
  friend bool operator==(const CutShort&, const CutShort&) = default;
};

struct SearchResult {
  std::vector<FoundFolder> folders;    // each folder once, in the order of the places
  std::vector<std::string> looked_in;  // the places, for a person
  std::vector<CutShort> cut_short;     // the places not searched to their end
};

// True when the folder holds most of its edition's files: an install, not a leftover.
bool holds_most_files(const FoundFolder& folder);

// The places of Linux and other POSIX systems: the Steam roots and their libraries, GOG's
// folder, and the Windows places of Wine and Proton prefixes. Paths are joined with '/'.
SearchResult find_posix_installs(const SystemView& system);
// The places of Windows: the registry's keys of Steam, GOG and the retail CD, and the usual
// folders. Paths are joined with '\'.
SearchResult find_windows_installs(const SystemView& system);

// This system's own view, made once by main; the search of this system's places through a view.
std::unique_ptr<SystemView> system_view_here();
SearchResult find_installs(const SystemView& system);

}  // namespace hw::installs
