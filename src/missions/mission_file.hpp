// The program's only access to mission files. Each call opens one file in the current directory,
// reads or writes single bytes at 1-based positions, closes it and checks every step. A file is
// never created, truncated or lengthened: before a write it must be a regular file that already
// holds the beam byte.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "missions/ship_setting.hpp"

namespace hw {

// "B2M2BW.TIE: cannot open for writing: Permission denied": the file, the action, the reason.
class MissionFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The craft byte and the beam byte exactly as stored, whatever their values.
ShipSetting read_ship_setting(std::string_view file_name, int craft_position);
// Writes the craft byte, then the beam byte.
void write_ship_setting(std::string_view file_name, int craft_position, CraftCode craft,
                        BeamFlag beam);
// Writes the beam byte only.
void write_beam_flag(std::string_view file_name, int craft_position, BeamFlag beam);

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
};

// The player-craft byte of a flight group lies this far after its craft byte; 0 there means
// the computer flies the group.
inline constexpr int player_craft_distance = 0x42 - 0x32;

// The length a file needs for a look: up to the player-craft byte.
constexpr long long inspected_length(int craft_position) {
  return craft_position + player_craft_distance;
}

// Reads the format mark, the two bytes and the player-craft byte, read-only and without
// touching the access time where the system allows it. Problems of the file are reported in
// the result, never thrown; nothing is written.
MissionInspection inspect_mission(std::string_view file_name, int craft_position);

}  // namespace hw
