#include "beam/beam_steps.hpp"

#include "missions/mission_batch.hpp"
#include "missions/mission_file.hpp"

namespace hw {

void add_beam_to_mission(std::string_view file_name, int craft_position) {
  constexpr BeamFlag tractor_beam = 1;
  write_beam_flag(file_name, craft_position, tractor_beam);
}

void confirm_and_add_beams(Console& console, std::span<const MissionTarget> targets) {
  confirm_and_write(console, targets, [](const MissionTarget& target) {
    add_beam_to_mission(target.file_name, target.craft_position);
  });
}

}  // namespace hw
