#include "installs/install_search.hpp"

namespace hw::installs {

SearchResult find_installs_here() {
  return find_installs(*system_view_here());
}

}  // namespace hw::installs
