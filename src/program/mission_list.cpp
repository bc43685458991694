#include "program/mission_list.hpp"

#include <algorithm>
#include <string_view>

#include "missions/mission_name.hpp"
#include "missions/ship_setting.hpp"
#include "text/ascii_case.hpp"

namespace hw {
namespace {

// Columns: "  1  B1M1FM.TIE  TIE Fighter      no    TIE Fighter with no tractor beam." stays
// within 80 columns with the longest craft and default; the file column widens by one for the
// 13-battle editions' "B10M1GW.TIE".
constexpr std::size_t craft_width = 15;
constexpr std::size_t beam_width = 4;
constexpr std::string_view gap = "  ";

std::string padded(std::string_view text, std::size_t width) {
  std::string out(text);
  if (out.size() < width) out.append(width - out.size(), ' ');
  return out;
}

// A tractor beam is "yes", as it always was; the other beams by their names.
std::string beam_name(BeamFlag beam) {
  switch (beam) {
    case no_beam:
      return "no";
    case tractor_beam:
      return "yes";
    case jamming_beam:
      return "jamming";
    case decoy_beam:
      return "decoy";
    default:
      return std::to_string(beam);
  }
}

std::string heading(const MissionTarget& target, std::size_t file_width) {
  const bool campaign = target.family == Family::campaign;
  std::string text = padded((campaign ? "Battle " : "Set ") + std::to_string(target.number),
                            2 + 1 + gap.size() + file_width + gap.size());
  text += padded("craft now", craft_width) + std::string(gap) + "beam";
  text += padded("", beam_width - 4) + std::string(gap) + "default";
  return text + "\n";
}

std::string line(const ListedMission& listed, std::size_t file_width) {
  const MissionTarget& target = listed.target;
  std::string text = "  " + std::to_string(target.mission) + std::string(gap) +
                     padded(listed.inspection.found_name, file_width) + std::string(gap);
  if (const std::string problem = problem_text(listed); !problem.empty()) {
    text += "problem: " + problem;
  } else {
    text += padded(craft_name(listed.inspection.setting.craft), craft_width) + std::string(gap);
    text += padded(beam_name(listed.inspection.setting.beam), beam_width) + std::string(gap);
    text += default_setting_text(target);
  }
  // No padding is left at the end of a line.
  text.erase(text.find_last_not_of(' ') + 1);
  text += "\n";
  const MissionInspection& found = listed.inspection;
  if (found.problem == MissionProblem::none && found.craft_position != target.craft_position) {
    text += "     player's group is " +
            group_words((found.craft_position - first_craft_position) / group_length) +
            ", craft byte at " + std::to_string(found.craft_position) + "\n";
  }
  const std::vector<std::string>& names = listed.inspection.names;
  if (!names.empty()) {
    text += "     present under " + std::to_string(names.size()) + " names:";
    for (const std::string& name : names) text += " " + name;
    text += "; " + listed.inspection.found_name + " is the one used\n";
  }
  return text;
}

}  // namespace

std::vector<ListedMission> inspect_all_missions(FileSystem& files) {
  // One look at the folder finds every mission's names, so a mission whose file is absent costs
  // no open at all.
  const std::vector<std::string> in_folder = files.folder_names();
  const Edition edition = edition_of(in_folder);
  std::vector<MissionTarget> targets = all_campaign_targets(edition);
  const std::vector<MissionTarget> chamber = all_chamber_targets(edition);
  targets.insert(targets.end(), chamber.begin(), chamber.end());
  return inspect_missions(files, targets, in_folder);
}

std::vector<ListedMission> inspect_missions(FileSystem& files,
                                            std::span<const MissionTarget> targets,
                                            std::span<const std::string> in_folder) {
  std::vector<ListedMission> missions;
  missions.reserve(targets.size());
  for (const MissionTarget& target : targets) {
    MissionNames names = mission_names_in(target.file_name, in_folder);
    ListedMission listed{target, {}};
    if (names.matching.empty()) {
      listed.inspection.found_name = std::string(target.file_name);
      listed.inspection.problem = MissionProblem::missing;
    } else {
      listed.inspection = inspect_mission(files, names.chosen, target.craft_position);
      if (names.matching.size() > 1) listed.inspection.names = std::move(names.matching);
    }
    missions.push_back(std::move(listed));
  }
  return missions;
}

bool holds_a_mission(std::span<const std::string> names) {
  return std::any_of(names.begin(), names.end(), [](const std::string& name) {
    const auto is_mission = [&name](std::string_view mission) {
      return text::same_ignoring_case(name, mission);
    };
    return std::any_of(campaign_missions.begin(), campaign_missions.end(),
                       [&](const CampaignMission& m) { return is_mission(m.file_name); }) ||
           std::any_of(chamber_missions.begin(), chamber_missions.end(),
                       [&](const ChamberMission& m) { return is_mission(m.file_name); });
  });
}

bool no_mission_here(FileSystem& files) {
  return !holds_a_mission(files.folder_names());
}

std::string problem_text(const ListedMission& mission) {
  if (mission.inspection.problem == MissionProblem::none &&
      !mission.inspection.not_writable.empty()) {
    return "cannot be changed: " + mission.inspection.not_writable;
  }
  return problem_text(mission.inspection, mission.target.craft_position);
}

bool has_problem(const ListedMission& mission) {
  return mission.inspection.problem != MissionProblem::none ||
         !mission.inspection.not_writable.empty();
}

bool all_sound(std::span<const ListedMission> missions) {
  return std::none_of(missions.begin(), missions.end(), has_problem);
}

std::string format_mission_list(std::span<const ListedMission> missions, std::string_view folder) {
  const std::string where = folder.empty() ? std::string("this folder") : std::string(folder);
  if (std::all_of(missions.begin(), missions.end(), [](const ListedMission& m) {
        return m.inspection.problem == MissionProblem::missing;
      })) {
    return "None of the game's mission files is in " + where +
           ": run hangarwright in the game's MISSION folder, or name that folder with -C.\n";
  }
  std::string text = "Mission files in " + where + ": ";
  text += missions.size() > campaign_missions_of(Edition::sixty_files).size() +
                                chamber_missions_of(Edition::sixty_files).size()
              ? "the " + std::to_string(missions.size()) + " of a 13-battle edition (and " +
                    std::string(training_file_name) + ", which no menu changes).\n\n"
              : "the " + std::to_string(missions.size()) + " of the 1994 edition.\n\n";
  std::size_t file_width = 0;
  for (const ListedMission& listed : missions) {
    file_width = std::max(file_width, listed.target.file_name.size());
  }
  const MissionTarget* previous = nullptr;
  for (const ListedMission& listed : missions) {
    const MissionTarget& target = listed.target;
    if (previous == nullptr || previous->family != target.family) {
      if (previous != nullptr) text += "\n";
      text += target.family == Family::campaign ? "Campaign\n" : "Combat Chamber\n";
    }
    if (previous == nullptr || previous->family != target.family ||
        previous->number != target.number) {
      text += heading(target, file_width);
    }
    text += line(listed, file_width);
    previous = &target;
  }

  const auto problems = std::count_if(missions.begin(), missions.end(), has_problem);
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
