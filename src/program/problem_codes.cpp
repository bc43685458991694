/*
 * Gives each mission problem a fixed word, and a listed mission the word for its file's problem or
 * for its not being writable. The words are literals, so the returned views stay valid.
 */
#include "program/problem_codes.hpp"

namespace hw {

std::string_view problem_code(MissionProblem problem) {
  switch (problem) {
    case MissionProblem::none:
      return {};
    case MissionProblem::missing:
      return "missing";
    case MissionProblem::cannot_open:
      return "cannot_open";
    case MissionProblem::cannot_read:
      return "cannot_read";
    case MissionProblem::not_regular:
      return "not_regular";
    case MissionProblem::too_short:
      return "too_short";
    case MissionProblem::wrong_format:
      return "wrong_format";
    case MissionProblem::outside_groups:
      return "outside_groups";
    case MissionProblem::groups_cut_short:
      return "groups_cut_short";
    case MissionProblem::not_player:
      return "not_player";
    case MissionProblem::several_players:
      return "several_players";
  }
  // Reached only by a value outside the cases above; without a default label, compilers can warn
  // of an enumerator not handled.
  return "unknown";
}

std::string_view problem_code(const ListedMission& mission) {
  // The file's own problem comes first: one both too short and not writable gives "too_short".
  if (mission.inspection.problem == MissionProblem::none &&
      !mission.inspection.not_writable.empty()) {
    return "not_writable";
  }
  return problem_code(mission.inspection.problem);
}

}  // namespace hw
