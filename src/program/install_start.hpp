// A start without -C in a folder that holds none of the mission files: the program looks for
// the game's installs and works in the mission folder found, or the one the player chooses.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "installs/install_search.hpp"
#include "missions/file_system.hpp"
#include "terminal/terminal.hpp"

namespace hw {

// Runs `use` on the terminal, taken for it and given back after it: main's terminal, or a
// test's.
using WithTerminal = std::function<void(const std::function<void(Terminal&)>& use)>;

struct InstallStart {
  bool aborted = false;  // the player chose Abort: the program ends
  bool entered = false;  // a mission folder found is now the current folder
  std::string label;     // the folder entered: "Steam, 1998 Windows edition"; else empty
  // Lines for standard error once the menus are gone (the screens clear what was said before
  // them): the folder worked in, and each place the search did not finish.
  std::vector<std::string> told_after;
};

// True when what the search found is for the player to choose from: several folders, or one
// that holds only a few of its edition's files.
bool asks_which(const installs::SearchResult& found);

// For a start in a folder without the game's files, with what the search `found` (at least one
// folder): with one install names it on standard error and makes it the current folder; else
// it shows the chooser on the terminal `with_terminal` gives, paths under `home` shown from "~".
// Throws when the folder chosen cannot be entered.
InstallStart start_in_an_install(FileSystem& files, const installs::SearchResult& found,
                                 std::string_view home, const WithTerminal& with_terminal);

}  // namespace hw
