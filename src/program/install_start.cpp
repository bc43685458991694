#include "program/install_start.hpp"

#include <cstdio>
#include <stdexcept>

#include "installs/install_labels.hpp"
#include "installs/install_search.hpp"
#include "missions/file_system.hpp"
#include "program/install_chooser.hpp"
#include "terminal/platform_terminal.hpp"

namespace hw {
namespace {

void enter(FileSystem& files, const installs::FoundFolder& folder) {
  if (const Status entered = files.change_folder(folder.path); !entered.ok()) {
    throw std::runtime_error("cannot work in " + installs::shown_path(folder.path, 200) + ": " +
                             entered.refusal().reason);
  }
}

}  // namespace

InstallStart start_in_an_install(FileSystem& files, const installs::SearchResult& found) {
  if (found.folders.empty())
    return {
        .aborted = false, .entered = false, .looked_in = installs::places_text(found), .label = {}};
  if (found.folders.size() == 1) {
    const installs::FoundFolder& folder = found.folders.front();
    std::fprintf(stderr, "hangarwright: working in %s (%s)\n",
                 installs::shown_path(folder.path, folder.path.size()).c_str(),
                 installs::label(folder).c_str());
    std::fflush(stderr);
    enter(files, folder);
    return {.aborted = false, .entered = true, .looked_in = {}, .label = installs::label(folder)};
  }
  std::optional<std::size_t> chosen;
  {
    StandardTerminal terminal = standard_terminal();
    Console console(terminal);
    try {
      chosen = choose_install(console, found.folders);
    } catch (const std::exception&) {  // the end of input
      if (console.mid_line()) terminal.write("\r\n");
      throw;
    }
    // The line ends before the terminal is given back, so the sign-off after Abort, or the
    // menus after a choice, start at the left (Wine's console keeps its own count of columns).
    if (console.mid_line()) terminal.write("\r\n");
    // Leaving this block gives the terminal back; the menus take it again.
  }
  if (!chosen) return {.aborted = true, .entered = false, .looked_in = {}, .label = {}};
  enter(files, found.folders[*chosen]);
  return {.aborted = false,
          .entered = true,
          .looked_in = {},
          .label = installs::label(found.folders[*chosen])};
}

}  // namespace hw
