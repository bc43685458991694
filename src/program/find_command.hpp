// --find: the mission folders of the game's installs, one a line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "installs/install_search.hpp"

namespace hw {

struct FindOutput {
  std::string text;  // for standard output: each folder's path, a tab, its label
  // For standard error, a line each: each place the search did not finish, and when none was
  // found, where it looked.
  std::vector<std::string> errors;
  int status = 0;  // 0 at least one folder found, 1 none
};

// `home` (HOME), at the start of a place searched, is shown as "~".
FindOutput find_output(const installs::SearchResult& result, std::string_view home = {});

}  // namespace hw
