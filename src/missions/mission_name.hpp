// Which name of the folder a mission file is opened by. Mission files copied from other systems
// are often lower case, so on a system whose names keep case the catalogue's name may be absent
// while the file is there under another spelling.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace hw {

struct MissionNames {
  // Every name of the folder equal to the catalogue's ignoring ASCII case, sorted.
  std::vector<std::string> matching;
  // The one to use: the catalogue's own when present, else the smallest, so the choice never
  // depends on the folder's order. Empty when `matching` is.
  std::string chosen;
};

MissionNames mission_names_in(std::string_view catalogue_name,
                              std::span<const std::string> folder_names);

}  // namespace hw
