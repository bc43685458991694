/*
 * Links the confirmation to the one-byte beam write, passing the session's change record through
 * both.
 */
#include "beam/beam_steps.hpp"

#include "missions/mission_file.hpp"
#include "shell/confirm_and_write.hpp"

namespace hw {

void add_beam_to_mission(FileSystem& files, std::string_view file_name, int craft_position,
                         ChangeRecord& record) {
  constexpr BeamFlag tractor_beam = 1;
  write_beam_flag(files, file_name, craft_position, tractor_beam, record);
}

void confirm_and_add_beams(Session& session, std::span<const MissionTarget> targets) {
  ChangeRecord& record = session.record;
  // The lambda holds session and record by reference, so it must not be kept beyond this call.
  confirm_and_write(session.console, record, targets, [&](const MissionTarget& target) {
    add_beam_to_mission(session.files, target.file_name, target.craft_position, record);
  });
}

}  // namespace hw
