/*
 * Runs a ship edit as one pass: it draws the screen, asks for a craft and a beam, shows the
 * warning and hands the writes to confirm_and_write. The answers travel in session.current, not in
 * arguments: choose_ship_setting stores them there, and both the summary line and
 * write_new_setting read them back. So the choice has to come before either of those.
 */
#include "editor/ship_edit.hpp"

#include <optional>
#include <vector>

#include "missions/mission_file.hpp"
#include "missions/ship_setting.hpp"
#include "shell/confirm_and_write.hpp"
#include "shell/menu.hpp"
#include "shell/screen_rows.hpp"
#include "shell/shared_rows.hpp"

namespace hw {
namespace {

constexpr Row ship_list_end_rows[] = {
    {colour::white, "E) Abort"},
    {colour::yellow, ""},
};

// The new craft and beam into one target.
void write_new_setting(Session& session, const MissionTarget& target) {
  // confirm_and_write gets this function as its callback with only a session and a target, so the
  // craft and beam come from the session.
  const CurrentValues& current = session.current;
  write_ship_setting(session.files, target.file_name, target.craft_position, current.new_craft,
                     current.new_beam, session.record);
}

}  // namespace

ScreenId show(Session& session, const ShipEditScreen& screen) {
  Console& console = session.console;
  CurrentValues& current = session.current;
  const std::vector<MissionTarget> targets = scope_targets(screen.scope, current);
  // This has to come before the details and the warning, since both use current.file_name.
  keep_mission_file(screen.scope, current);

  // Only a Combat Chamber title names a set; elsewhere the current battle may be 13, which is none.
  const std::string_view set_title =
      screen.title_names_set ? chamber_set_title(current.battle) : std::string_view{};
  draw_screen(console, screen.title, {current.battle, current.mission}, set_title);
  if (screen.details != nullptr) screen.details(session);

  // An abort leaves before the warning and the confirmation, so no target is touched.
  if (!choose_ship_setting(session, screen.prompt)) return screen.on_abort;

  draw_rows(console, screen.warning, {current.battle}, current.file_name);
  print_new_setting_line(console, current.new_craft, current.new_beam);
  confirm_and_write(session, targets, write_new_setting);
  return screen.self;
}

bool choose_ship_setting(Session& session, std::string_view prompt) {
  Console& console = session.console;
  draw_craft_rows(console, session.current.edition);
  draw_rows(console, ship_list_end_rows);
  console.print_line(prompt);
  const std::optional<int> ship_choice =
      choose_number(console, craft_choices_in(session.current.edition));
  // No number means abort; new_craft and new_beam then keep their earlier values.
  if (!ship_choice) return false;
  session.current.new_craft = craft_for_choice(*ship_choice);
  console.set_colour(colour::yellow);
  console.print_line("Add a tractor beam (Y/N):");
  session.current.new_beam = console.ask_yes_no() ? 1 : 0;
  return true;
}

void print_new_setting_line(Console& console, CraftCode craft, BeamFlag beam) {
  console.print_text("New Ship type will be a");
  console.print_text(craft_label(craft));
  console.print_text("with");
  console.print_text(beam == 1 ? " a " : " no ");
  console.print_line("tractor beam!");
}

}  // namespace hw
