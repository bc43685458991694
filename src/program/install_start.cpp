/*
 * Makes a found mission folder the current one: the only install when it is nearly complete, else
 * the one picked on the chooser screen. The folder is entered before anything is reported as
 * worked in. Abort comes back as a flag, while a folder that cannot be entered, or input that
 * ends, leaves by an exception.
 */
#include "program/install_start.hpp"

#include <cstdio>
#include <stdexcept>

#include "installs/install_labels.hpp"
#include "installs/install_search.hpp"
#include "program/install_chooser.hpp"
#include "shell/console.hpp"

namespace hw {
namespace {

void tell(const std::string& line) {
  std::fprintf(stderr, "hangarwright: %s\n", line.c_str());
  std::fflush(stderr);
}

void enter(FileSystem& files, const installs::FoundFolder& folder) {
  if (const Status entered = files.change_folder(folder.path); !entered.ok()) {
    throw std::runtime_error("cannot work in " + installs::shown_path(folder.path) + ": " +
                             entered.refusal().reason);
  }
}

// The callback returns nothing, so the choice comes out through the captured variable, which stays
// empty on Abort.
std::optional<std::size_t> chosen_on(const WithTerminal& with_terminal,
                                     std::span<const installs::FoundFolder> folders,
                                     std::string_view home) {
  std::optional<std::size_t> chosen;
  with_terminal([&](Terminal& terminal) {
    Console console(terminal);
    try {
      chosen = choose_install(console, folders, home);
    } catch (const std::exception&) {  // the end of input
      // The exception passes over the same write below, so the line is ended here before it
      // travels on.
      if (console.mid_line()) terminal.write("\r\n");
      throw;
    }
    // The line ends before the terminal is given back, so the sign-off after Abort, or the
    // menus after a choice, start at the left (Wine's console keeps its own count of columns).
    if (console.mid_line()) terminal.write("\r\n");
  });
  return chosen;
}

}  // namespace

// An empty result gives false, and the caller below then takes the first folder, so at least one
// must have been found.
bool asks_which(const installs::SearchResult& found) {
  return found.folders.size() > 1 ||
         (found.folders.size() == 1 && !installs::holds_most_files(found.folders.front()));
}

InstallStart start_in_an_install(FileSystem& files, const installs::SearchResult& found,
                                 std::string_view home, const WithTerminal& with_terminal) {
  InstallStart start;
  start.told_after = installs::cut_short_lines(found);
  std::optional<std::size_t> chosen;
  if (!asks_which(found)) {
    chosen = 0;
    const installs::FoundFolder& folder = found.folders.front();
    tell("working in " + installs::shown_path(folder.path) + " (" + installs::label(folder) + ")");
  } else {
    chosen = chosen_on(with_terminal, found.folders, home);
  }
  if (!chosen) return {.aborted = true, .entered = false, .label = {}, .told_after = {}};
  const installs::FoundFolder& folder = found.folders[*chosen];
  enter(files, folder);
  start.entered = true;
  start.label = installs::label(folder);
  // Goes in front of the unfinished places already gathered, and only once the folder is entered.
  start.told_after.insert(
      start.told_after.begin(),
      "worked in " + installs::shown_path(folder.path) + " (" + start.label + ")");
  return start;
}

}  // namespace hw
