// A start without -C in a folder that holds none of the mission files: the program looks for
// the game's installs and works in the mission folder found, or the one the player chooses.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "installs/system_view.hpp"
#include "missions/file_system.hpp"
#include "terminal/terminal.hpp"

namespace hw {

// Runs `use` on the terminal, taken for it and given back after it: main's terminal, or a
// test's.
using WithTerminal = std::function<void(const std::function<void(Terminal&)>& use)>;

struct InstallStart {
  bool aborted = false;   // the player chose Abort: the program ends
  bool entered = false;   // a mission folder found is now the current folder
  std::string looked_in;  // when nothing was found, where the search looked; else empty
  // Lines for standard error once the menus are gone (the screens clear what was said before
  // them): the folder worked in, and each place the search did not finish.
  std::vector<std::string> told_after;
};

// For a start in a folder without the game's files: searches through `system`, and with one
// install found names it on standard error and makes it the current folder; with several, or
// only folders holding a few of the game's files, it shows the chooser on the terminal. Each
// place the search did not finish is said on standard error. Throws when the folder chosen
// cannot be entered.
InstallStart start_in_an_install(FileSystem& files, const installs::SystemView& system,
                                 const WithTerminal& with_terminal);

}  // namespace hw
