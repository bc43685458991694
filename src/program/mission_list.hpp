// The overview of --list: every mission, the file found for it, what it holds now and what is
// wrong with it. Looking changes nothing.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "installs/edition_marks.hpp"
#include "missions/catalogue.hpp"
#include "missions/mission_file.hpp"

namespace hw {

struct ListedMission {
  MissionTarget target;
  MissionInspection inspection;
};

// Every mission of the edition the current directory holds (the 60 of 1994, or the 104 of a
// 13-battle edition's 105 that a menu changes), in catalogue order, campaign first, each looked
// at.
std::vector<ListedMission> inspect_all_missions(FileSystem& files);

// Plain text: a header naming the edition, `folder` and the mark of a mission that is not at its
// default, then one line per mission under a heading per battle and set, and a closing line that
// counts the problems. When not one of the files is there, one line says so and how to name the
// game's folder instead.
std::string format_mission_list(std::span<const ListedMission> missions, std::string_view folder,
                                installs::Edition edition);
// The same, the edition told by the files alone: the 1994 edition, or a 13-battle one taken as
// the 1995 CD edition (the search tells the 1998 edition by its program beside the folder).
std::string format_mission_list(std::span<const ListedMission> missions,
                                std::string_view folder = {});

// The words for a problem; empty for none.
std::string problem_text(const ListedMission& mission);

bool all_sound(std::span<const ListedMission> missions);

// True when not one of the mission files of either edition is in the current folder, under any
// case.
bool no_mission_here(FileSystem& files);
// True when one of `names` (a folder's) is one of the game's mission files, in any case.
bool holds_a_mission(std::span<const std::string> names);

}  // namespace hw
