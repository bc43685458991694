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

}  // namespace hw
