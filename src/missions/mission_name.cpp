/*
 * Filters the folder's names by a comparison blind to case and settles on one match; it reads no
 * folder itself.
 */
#include "missions/mission_name.hpp"

#include <algorithm>

#include "text/ascii_case.hpp"

namespace hw {

MissionNames mission_names_in(std::string_view catalogue_name,
                              std::span<const std::string> folder_names) {
  MissionNames names;
  for (const std::string& name : folder_names) {
    if (text::same_ignoring_case(name, catalogue_name)) names.matching.push_back(name);
  }
  if (names.matching.empty()) return names;
  // The binary search and front() both need this order; capitals sort first, so "Ab" comes before
  // "ab".
  std::sort(names.matching.begin(), names.matching.end());
  const bool exact =
      std::binary_search(names.matching.begin(), names.matching.end(), catalogue_name);
  names.chosen = exact ? std::string(catalogue_name) : names.matching.front();
  return names;
}

}  // namespace hw
