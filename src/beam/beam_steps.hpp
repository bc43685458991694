// The steps the tractor-beam screens share: drawing a new screen and the road to the write.
#pragma once

#include <initializer_list>
#include <span>
#include <string_view>

#include "missions/catalogue.hpp"
#include "missions/change_record.hpp"
#include "shell/screen_rows.hpp"
#include "shell/session.hpp"

namespace hw {

// Writes BeamFlag 1 into the beam byte (craft_position + 4) of the file; the craft byte and the
// rest of the file stay as they are. The byte is written even when it already holds 1.
void add_beam_to_mission(FileSystem& files, std::string_view file_name, int craft_position,
                         ChangeRecord& record);

// After the warning: the confirmation and, on yes, the beam written into each target in turn
// and the space-bar wait. On no nothing is touched.
void confirm_and_add_beams(Session& session, std::span<const MissionTarget> targets);

}  // namespace hw
