#include "program/find_command.hpp"

#include "installs/install_labels.hpp"

namespace hw {

FindOutput find_output(const installs::SearchResult& result, std::string_view home) {
  FindOutput output;
  for (const installs::FoundFolder& folder : result.folders) {
    // A path is shown whole, with a tab, a newline or any byte that would reach the terminal as
    // an escape, so that each folder is one line and two folders never share one.
    output.text += installs::shown_path(folder.path) + "\t" + installs::label(folder) + "\n";
  }
  if (result.folders.empty()) {
    output.errors.push_back("no install of the game found; looked in " +
                            installs::places_text(result, home));
    output.status = 1;
  }
  for (std::string& line : installs::cut_short_lines(result)) {
    output.errors.push_back(std::move(line));
  }
  return output;
}

}  // namespace hw
