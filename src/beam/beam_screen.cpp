#include "beam/beam_screen.hpp"

#include "missions/mission_file.hpp"
#include "shell/confirm_and_write.hpp"
#include "shell/edition_rows.hpp"

namespace hw {
namespace {

// BeamFlag 1 into the beam byte (craft_position + 4); the craft byte and the rest of the file
// stay as they are. The byte is written even when it already holds 1.
void add_beam(Session& session, const MissionTarget& target) {
  constexpr BeamFlag tractor_beam = 1;
  write_beam_flag(session.files, target.file_name, target.craft_position, tractor_beam,
                  session.record);
}

}  // namespace

ScreenId show(Session& session, const BeamScreen& screen) {
  Console& console = session.console;
  CurrentValues& current = session.current;
  draw_edition_title(session, screen.title, screen.number);
  if (screen.details != nullptr) screen.details(session);
  if (screen.number != NumberKey::none && !take_number(session, screen.number)) {
    return screen.on_abort;
  }
  draw_rows(console, screen.warning, {current.battle, current.mission});
  confirm_and_write(session, scope_targets(screen.scope, current), add_beam, RunKind::beams);
  return screen.next;
}

}  // namespace hw
