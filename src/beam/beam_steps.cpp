#include "beam/beam_steps.hpp"

#include "missions/mission_batch.hpp"
#include "missions/mission_file.hpp"

namespace hw {

void draw_beam_screen(Console& console, std::span<const Row> rows,
                      std::initializer_list<int> numbers) {
  console.clear_screen();
  console.set_colour(colour::yellow);
  draw_rows(console, rows, numbers);
}

void add_beam_to_mission(std::string_view file_name, int craft_position) {
  constexpr BeamFlag tractor_beam = 1;
  write_beam_flag(file_name, craft_position, tractor_beam);
}

void confirm_and_add_beams(Console& console, std::span<const MissionTarget> targets) {
  if (!console.confirm_change()) return;
  write_batch(targets, [](const MissionTarget& target) {
    add_beam_to_mission(target.file_name, target.craft_position);
  });
  console.wait_for_space();
}

}  // namespace hw
