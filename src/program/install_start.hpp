// A start without -C in a folder that holds none of the mission files: the program looks for
// the game's installs and works in the mission folder found, or the one the player chooses.
#pragma once

#include <string>

#include "installs/install_search.hpp"
#include "missions/file_system.hpp"

namespace hw {

struct InstallStart {
  bool aborted = false;   // the player chose Abort: the program ends
  bool entered = false;   // a mission folder found is now the current folder
  std::string looked_in;  // when nothing was found, where the search looked; else empty
  std::string label;      // the folder entered: "Steam, 1998 Windows edition"; else empty
};

// For a start in a folder without the game's files, with what the search `found`: with one
// folder names it on standard error and makes it the current folder; with several it shows the
// chooser on the terminal. Throws when the folder chosen cannot be entered.
InstallStart start_in_an_install(FileSystem& files, const installs::SearchResult& found);

}  // namespace hw
