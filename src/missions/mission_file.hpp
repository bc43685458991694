// The program's only use of mission files. Each call opens one file in the current directory,
// reads or writes at 1-based positions, closes it and checks every step. A file is never created,
// truncated or lengthened, and a file that is not sound (see inspect_mission) is never written.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "missions/change_record.hpp"
#include "missions/file_system.hpp"
#include "missions/mission_file_error.hpp"
#include "missions/player_group.hpp"
#include "missions/ship_setting.hpp"

namespace hw {

// Every failure throws MissionFileError.

// Every call takes `craft_position`, the catalogue's, and finds the player's group from it as
// inspect_mission does: a custom mission may fly the player in another group, and then that
// group's bytes are read and written, and the record notes where.

// The craft byte and the beam byte exactly as stored, whatever their values. A file whose
// player's group cannot be told is read at `craft_position`, for the screens to show.
ShipSetting read_ship_setting(FileSystem& files, std::string_view file_name, int craft_position);
// The same for a file about to be changed: one that is not sound fails here, in the words a
// write would refuse it with, before anyone is asked for a change that could not be made.
ShipSetting read_setting_to_change(FileSystem& files, std::string_view file_name,
                                   int craft_position);
// Writes the craft byte and the beam byte together, in one write: no interruption can leave one
// new and one old. The change is noted in `record` first.
void write_ship_setting(FileSystem& files, std::string_view file_name, int craft_position,
                        CraftCode craft, BeamFlag beam, ChangeRecord& record);
// Writes the beam byte only.
void write_beam_flag(FileSystem& files, std::string_view file_name, int craft_position,
                     BeamFlag beam, ChangeRecord& record);

// What replace_ship_setting did, and what the file held when it looked.
struct Replacement {
  enum Outcome { written, left_alone } outcome = written;
  ShipSetting found;
};
// Writes `wanted` as write_ship_setting does, but only while the file still holds `expected`;
// otherwise leaves it alone.
Replacement replace_ship_setting(FileSystem& files, std::string_view file_name, int craft_position,
                                 ShipSetting expected, ShipSetting wanted, ChangeRecord& record);

// What a look at a mission file finds, in the order the checks are made.
enum class MissionProblem {
  none,
  missing,
  cannot_open,   // `reason` says why
  cannot_read,   // `reason` says why
  not_regular,   // a folder, a pipe, a device
  too_short,     // `size` is its length
  wrong_format,  // the first two bytes are not FF FF
  // The header's flight groups: `player` tells which finding.
  outside_groups,    // the craft position is not the craft byte of one of the header's groups
  groups_cut_short,  // the file is shorter than its groups
  not_player,        // no flight group is the player's
  several_players,   // the catalogue's group is not the player's, and several others are
};

struct MissionInspection {
  std::string found_name;  // the name in the folder, or the catalogue's when it is missing
  MissionProblem problem = MissionProblem::none;
  std::string reason;
  long long size = 0;
  ShipSetting setting;  // as stored; only meaningful without a problem
  // Where the player's craft byte is: the catalogue's position, or that of the one other group
  // that is the player's. Only meaningful without a problem.
  int craft_position = 0;
  PlayerGroup player;
  // Why the user may not write the file, when it is sound but cannot be changed.
  std::string not_writable;
  // Every name in the folder for this mission when there are several that differ only in case;
  // found_name is the one used.
  std::vector<std::string> names;
};

// The length a file needs for a look: up to the player-craft byte.
constexpr long long inspected_length(int craft_position) {
  return craft_position + player_craft_distance;
}

// Reads the format mark, the header's count of flight groups and the groups in one read (a
// second only for a file of more groups than the game's own hold), read-only and without
// touching the access time where the system allows it, and finds the player's group from
// `craft_position`, the catalogue's. Problems of the file are reported in the result, never
// thrown; nothing is written. Reads and writes decide the player's group the same way and refuse
// a file with any of these problems, in the same words.
MissionInspection inspect_mission(FileSystem& files, std::string_view file_name,
                                  int craft_position);

// The words for a problem ("not this game's format (it does not start with FF FF)"); empty for
// none.
std::string problem_text(const MissionInspection& found, int craft_position);

}  // namespace hw
