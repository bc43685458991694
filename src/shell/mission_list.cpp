/*
 * Builds the text report on the state of the mission files: inspect_all_missions pairs each target
 * with what its inspection found, and format_mission_list turns those pairs into headed tables and
 * a closing count. A file with a problem shows problem_text in place of its craft and beam, and an
 * empty string from that function marks a good file. heading and line work out their columns
 * separately from the same widths, so a change to one has to be matched in the other.
 */
#include "shell/mission_list.hpp"

#include <algorithm>
#include <string_view>

#include "missions/ship_setting.hpp"

namespace hw {
namespace {

// Columns: "  1  B1M1FM.TIE  TIE Fighter      no    TIE Fighter with no tractor beam." stays
// within 80 columns with the longest craft and default.
constexpr std::size_t file_width = 10;
constexpr std::size_t craft_width = 15;
constexpr std::size_t beam_width = 4;
constexpr std::string_view gap = "  ";

std::string padded(std::string_view text, std::size_t width) {
  std::string out(text);
  // Longer text is kept whole, so it pushes the columns after it to the right instead of being
  // cut.
  if (out.size() < width) out.append(width - out.size(), ' ');
  return out;
}

// The name the menus use, without the blanks around it; the raw value for any other code.
std::string craft_name(CraftCode craft) {
  std::string_view label = craft_label(craft);
  if (label.empty()) return std::to_string(craft);
  // Drops the first and last character without looking at them, so a label must carry one blank on
  // each side.
  return std::string(label.substr(1, label.size() - 2));
}

std::string beam_name(BeamFlag beam) {
  if (beam == 0) return "no";
  if (beam == 1) return "yes";
  return std::to_string(beam);
}

std::string heading(const MissionTarget& target) {
  const bool campaign = target.family == Family::campaign;
  // The width is what line puts before the craft: an indent of 2, a one-digit mission number, a
  // gap of 2, the name in 10 and a gap of 2, 17 in all. A two-digit mission would shift its row by
  // one.
  std::string text = padded((campaign ? "Battle " : "Set ") + std::to_string(target.number),
                            2 + 1 + gap.size() + file_width + gap.size());
  text += padded("craft now", craft_width) + std::string(gap) + "beam";
  // The word "beam" fills its column of 4 exactly, so the padding is empty until beam_width grows.
  if (campaign) text += padded("", beam_width - 4) + std::string(gap) + "default";
  return text + "\n";
}

std::string line(const ListedMission& listed) {
  const MissionTarget& target = listed.target;
  std::string text = "  " + std::to_string(target.mission) + std::string(gap) +
                     padded(listed.inspection.found_name, file_width) + std::string(gap);
  if (const std::string problem = problem_text(listed); !problem.empty()) {
    text += "problem: " + problem;
  } else {
    text += padded(craft_name(listed.inspection.setting.craft), craft_width) + std::string(gap);
    if (target.family == Family::campaign) {
      text += padded(beam_name(listed.inspection.setting.beam), beam_width) + std::string(gap);
      text += default_setting_text(target.number, target.mission);
    } else {
      text += beam_name(listed.inspection.setting.beam);
    }
  }
  // No padding is left at the end of a line.
  text.erase(text.find_last_not_of(' ') + 1);
  return text + "\n";
}

}  // namespace

std::vector<ListedMission> inspect_all_missions() {
  std::vector<ListedMission> missions;
  // The order matters to format_mission_list, which compares neighbours only and needs the files
  // of one family, and of one battle or set, to stand together.
  for (const auto& targets : {all_campaign_targets(), all_chamber_targets()}) {
    for (const MissionTarget& target : targets) {
      missions.push_back({target, inspect_mission(target.file_name, target.craft_position)});
    }
  }
  return missions;
}

std::string problem_text(const ListedMission& mission) {
  const MissionInspection& found = mission.inspection;
  switch (found.problem) {
    case MissionProblem::none:
      return {};
    case MissionProblem::missing:
      return "file missing";
    case MissionProblem::cannot_open:
      return "cannot open it: " + found.reason;
    case MissionProblem::cannot_read:
      return "cannot read it: " + found.reason;
    case MissionProblem::not_regular:
      return "not a regular file";
    case MissionProblem::too_short:
      return "too short: " + std::to_string(found.size) + " bytes, needs at least " +
             std::to_string(inspected_length(mission.target.craft_position));
    case MissionProblem::wrong_format:
      return "not this game's format (it does not start with FF FF)";
    case MissionProblem::not_player:
      return "the flight group at byte " + std::to_string(mission.target.craft_position) +
             " is not the player's";
  }
  // Reached only by a value outside the cases above, each of which returns.
  return "unknown problem";
}

bool all_sound(std::span<const ListedMission> missions) {
  // An empty list gives true.
  return std::all_of(missions.begin(), missions.end(), [](const ListedMission& m) {
    return m.inspection.problem == MissionProblem::none;
  });
}

std::string format_mission_list(std::span<const ListedMission> missions) {
  std::string text;
  const MissionTarget* previous = nullptr;
  for (const ListedMission& listed : missions) {
    const MissionTarget& target = listed.target;
    if (previous == nullptr || previous->family != target.family) {
      if (previous != nullptr) text += "\n";
      text += target.family == Family::campaign ? "Campaign\n" : "Combat Chamber\n";
    }
    // The family is compared as well as the number: Battle 1 followed directly by Set 1 would
    // otherwise get no heading of its own.
    if (previous == nullptr || previous->family != target.family ||
        previous->number != target.number) {
      text += heading(target);
    }
    text += line(listed);
    previous = &target;
  }

  const auto problems = std::count_if(missions.begin(), missions.end(), [](const ListedMission& m) {
    return m.inspection.problem != MissionProblem::none;
  });
  const std::string total = std::to_string(missions.size());
  text += "\n";
  if (problems == 0) {
    text += "All " + total + " mission files are present and sound.\n";
  } else {
    text += std::to_string(problems) + " of the " + total + " mission files " +
            (problems == 1 ? "has" : "have") + " a problem.\n";
  }
  return text;
}

}  // namespace hw
