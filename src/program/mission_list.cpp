#include "program/mission_list.hpp"

#include <algorithm>
#include <string_view>

#include "installs/install_labels.hpp"
#include "missions/mission_name.hpp"
#include "missions/ship_setting.hpp"
#include "text/ascii_case.hpp"

namespace hw {
namespace {

// Columns: "  1  B1M1FM.TIE  TIE Fighter      no    TIE Fighter with no tractor beam." stays
// within 80 columns with the longest craft and default; the file column widens by one for the
// 13-battle editions' "B10M1GW.TIE", and the beam column for the longest beam's name listed.
constexpr std::size_t craft_width = 15;
constexpr std::string_view beam_heading = "beam";
constexpr std::string_view gap = "  ";
// In the first column, a mission whose craft or beam is not the one the game ships it with.
constexpr char changed_mark = '*';

struct Widths {
  std::size_t file = 0;
  std::size_t beam = beam_heading.size();
};

std::string padded(std::string_view text, std::size_t width) {
  std::string out(text);
  if (out.size() < width) out.append(width - out.size(), ' ');
  return out;
}

// A tractor beam is "yes", as it always was; the other beams by their names, the jamming beam's
// cut to "jam" so that a 13-battle edition's lines, whose beam column must hold "decoy", stay
// within 80 columns.
std::string beam_name(BeamFlag beam) {
  switch (beam) {
    case no_beam:
      return "no";
    case tractor_beam:
      return "yes";
    case jamming_beam:
      return "jam";
    case decoy_beam:
      return "decoy";
    default:
      return std::to_string(beam);
  }
}

std::string heading(const MissionTarget& target, const Widths& widths) {
  const bool campaign = target.family == Family::campaign;
  std::string text = padded((campaign ? "Battle " : "Set ") + std::to_string(target.number),
                            2 + 1 + gap.size() + widths.file + gap.size());
  text += padded("craft now", craft_width) + std::string(gap);
  text += padded(beam_heading, widths.beam) + std::string(gap) + "default";
  return text + "\n";
}

std::string line(const ListedMission& listed, const Widths& widths) {
  const MissionTarget& target = listed.target;
  const std::string problem = problem_text(listed);
  const ShipSetting& setting = listed.inspection.setting;
  const bool changed = problem.empty() && setting != default_setting(target);
  std::string text = std::string{changed ? changed_mark : ' ', ' '} +
                     std::to_string(target.mission) + std::string(gap) +
                     padded(listed.inspection.found_name, widths.file) + std::string(gap);
  if (!problem.empty()) {
    text += "problem: " + problem;
  } else {
    text += padded(craft_name(setting.craft), craft_width) + std::string(gap);
    text += padded(beam_name(setting.beam), widths.beam) + std::string(gap);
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
  std::vector<ListedMission> missions;
  missions.reserve(campaign_missions.size() + chamber_missions.size());
  for (const auto& targets : {all_campaign_targets(edition), all_chamber_targets(edition)}) {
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
  const bool thirteen = missions.size() > campaign_missions_of(Edition::sixty_files).size() +
                                              chamber_missions_of(Edition::sixty_files).size();
  return format_mission_list(
      missions, folder, thirteen ? installs::Edition::cd_1995 : installs::Edition::floppy_1994);
}

std::string format_mission_list(std::span<const ListedMission> missions, std::string_view folder,
                                installs::Edition edition) {
  const std::string where = folder.empty() ? std::string("this folder") : std::string(folder);
  if (std::all_of(missions.begin(), missions.end(), [](const ListedMission& m) {
        return m.inspection.problem == MissionProblem::missing;
      })) {
    return "None of the game's mission files is in " + where +
           ": run hangarwright in the game's MISSION folder, or name that folder with -C.\n";
  }
  // The header: the edition and its count of files (the training mission, which no menu
  // changes, is not listed), the folder on a line of its own, and the mark.
  const bool thirteen = edition != installs::Edition::floppy_1994;
  std::string text = "The " + std::string(installs::edition_text(edition)) + "'s " +
                     std::to_string(missions.size() + (thirteen ? 1 : 0)) + " mission files" +
                     (thirteen ? ", all but " + std::string(training_file_name) : "") + ", in\n";
  text += "  " + where + "\n";
  text +=
      std::string{changed_mark} + " marks a mission whose craft or beam is not its default.\n\n";
  Widths widths;
  for (const ListedMission& listed : missions) {
    widths.file = std::max(widths.file, listed.target.file_name.size());
    if (problem_text(listed).empty()) {
      widths.beam = std::max(widths.beam, beam_name(listed.inspection.setting.beam).size());
    }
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
      text += heading(target, widths);
    }
    text += line(listed, widths);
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
