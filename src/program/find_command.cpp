#include "program/find_command.hpp"

#include "installs/install_labels.hpp"

namespace hw {

FindOutput find_output(const installs::SearchResult& result) {
  FindOutput output;
  for (const installs::FoundFolder& folder : result.folders) {
    // A path is shown whole; only a control character, which would break the line or reach
    // the terminal, becomes '?'.
    output.text += installs::shown_path(folder.path, folder.path.size()) + "\t" +
                   installs::label(folder) + "\n";
  }
  if (result.folders.empty()) {
    output.error = "no install of the game found; looked in " + installs::places_text(result);
    output.status = 1;
  }
  return output;
}

}  // namespace hw
