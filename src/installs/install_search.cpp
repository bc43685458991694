/*
 * Judges whether a found folder holds enough files to count.
 */
#include "installs/install_search.hpp"

namespace hw::installs {

// The count is doubled rather than the total halved, so nothing rounds: of 105 files 53 pass (106
// > 105) and 52 do not; exactly half of 60 fails.
bool holds_most_files(const FoundFolder& folder) {
  return folder.files * 2 > files_of_edition(folder.edition);
}

}  // namespace hw::installs
