#include "installs/install_search.hpp"

namespace hw::installs {

SearchResult find_installs_here() {
  return find_installs(*system_view_here());
}

bool is_file_here(const std::string& path) {
  return system_view_here()->is_file(path);
}

}  // namespace hw::installs
