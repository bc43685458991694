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
#include "missions/ship_setting.hpp"

namespace hw {

// Every failure throws MissionFileError.

// The craft byte and the beam byte exactly as stored, whatever their values.
ShipSetting read_ship_setting(FileSystem& files, std::string_view file_name, int craft_position);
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
  not_player,    // the flight group at the craft position is flown by the computer
};

struct MissionInspection {
  std::string found_name;  // the name in the folder, or the catalogue's when it is missing
  MissionProblem problem = MissionProblem::none;
  std::string reason;
  long long size = 0;
  ShipSetting setting;  // as stored; only meaningful without a problem
  // Why the user may not write the file, when it is sound but cannot be changed.
  std::string not_writable;
  // Every name in the folder for this mission when there are several that differ only in case;
  // found_name is the one used.
  std::vector<std::string> names;
};

// The player-craft byte of a flight group lies this far after its craft byte; 0 there means
// the computer flies the group.
inline constexpr int player_craft_distance = 0x42 - 0x32;

// The length a file needs for a look: up to the player-craft byte.
constexpr long long inspected_length(int craft_position) {
  return craft_position + player_craft_distance;
}

// Reads the format mark, the two bytes and the player-craft byte in one read, read-only and
// without touching the access time where the system allows it. Problems of the file are reported
// in the result, never thrown; nothing is written. Writes refuse a file with any of these
// problems, in the same words.
MissionInspection inspect_mission(FileSystem& files, std::string_view file_name,
                                  int craft_position);

// The words for a problem ("not this game's format (it does not start with FF FF)"); empty for
// none.
std::string problem_text(const MissionInspection& found, int craft_position);

}  // namespace hw
