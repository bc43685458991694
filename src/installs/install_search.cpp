#include "installs/install_search.hpp"

namespace hw::installs {

bool holds_most_files(const FoundFolder& folder) {
  return folder.files * 2 > files_of_edition(folder.edition);
}

SearchResult find_installs_here() {
  return find_installs(*system_view_here());
}

}  // namespace hw::installs
