// A mission file's problem as a stable word for programs ("missing", "too_short"), beside the
// words for a person.
#pragma once

#include <string_view>

#include "missions/mission_file.hpp"
#include "program/mission_list.hpp"

namespace hw {

// Empty for none.
std::string_view problem_code(MissionProblem problem);
// "not_writable" for a sound file the user may not write.
std::string_view problem_code(const ListedMission& mission);

}  // namespace hw
