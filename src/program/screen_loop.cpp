/*
 * Runs the program's screens as a state machine: a table pairs each screen's id with a function
 * that shows it and returns the id of the next. run_screens repeats that look-up until it is given
 * ScreenId::end, handing the same Session to each screen. Screens written as functions stand in
 * the table directly, while those that are data are wrapped first, so the loop treats both alike.
 */
#include "program/screen_loop.hpp"

#include <stdexcept>

#include "beam/beam_menu.hpp"
#include "beam/campaign_beams.hpp"
#include "beam/chamber_beams.hpp"
#include "editor/battle_menu.hpp"
#include "editor/campaign_batch_edit.hpp"
#include "editor/chamber_edit.hpp"
#include "editor/chamber_menu.hpp"
#include "editor/edit_ships_menu.hpp"
#include "editor/mission_edit.hpp"
#include "randomizing/randomize_battle.hpp"
#include "randomizing/randomize_menu.hpp"
#include "shell/exit_screen.hpp"
#include "shell/main_menu.hpp"

namespace hw {
namespace {

// A screen that is data: its family's show function reads its description.
template <const auto& screen>
ScreenId described(Session& session) {
  // The type of `screen` settles at compile time which `show` is called. Each description makes
  // its own function, whose address fits the table.
  return show(session, screen);
}

struct ScreenEntry {
  ScreenId id;
  ScreenId (*show)(Session& session);
};

// A screen that others name as successor needs a row here, or show_screen throws. ScreenId::end
// has none, as the loop stops before looking it up.
constexpr ScreenEntry screens[] = {
    {ScreenId::main_menu, main_menu},
    {ScreenId::exit_screen, exit_screen},
    {ScreenId::edit_ships_menu, edit_ships_menu},
    {ScreenId::battle_menu, battle_menu},
    {ScreenId::mission_edit, described<mission_edit>},
    {ScreenId::battle_edit_all, described<battle_edit_all>},
    {ScreenId::campaign_edit_all, described<campaign_edit_all>},
    {ScreenId::chamber_menu, chamber_menu},
    {ScreenId::chamber_set_menu, chamber_set_menu},
    {ScreenId::chamber_mission_edit, described<chamber_mission_edit>},
    {ScreenId::chamber_set_edit_all, described<chamber_set_edit_all>},
    {ScreenId::chamber_edit_all, described<chamber_edit_all>},
    {ScreenId::beam_menu, beam_menu},
    {ScreenId::add_beam_all_battles, described<add_beam_all_battles>},
    {ScreenId::add_beam_one_battle, described<add_beam_one_battle>},
    {ScreenId::add_beam_one_mission, add_beam_one_mission},
    {ScreenId::add_beam_one_mission_in_battle, described<add_beam_one_mission_in_battle>},
    {ScreenId::add_beam_all_chamber, described<add_beam_all_chamber>},
    {ScreenId::add_beam_one_set, described<add_beam_one_set>},
    {ScreenId::add_beam_one_chamber_mission, add_beam_one_chamber_mission},
    {ScreenId::add_beam_one_chamber_mission_in_set, described<add_beam_one_chamber_mission_in_set>},
    {ScreenId::randomize_menu, randomize_menu},
    {ScreenId::randomize_all_battles, described<randomize_all_battles>},
    {ScreenId::randomize_one_battle, described<randomize_one_battle>},
    {ScreenId::randomize_one_mission, randomize_one_mission},
    {ScreenId::randomize_one_mission_in_battle, described<randomize_one_mission_in_battle>},
    {ScreenId::randomize_all_chamber, described<randomize_all_chamber>},
};

}  // namespace

ScreenId show_screen(ScreenId screen, Session& session) {
  for (const ScreenEntry& entry : screens) {
    if (entry.id == screen) return entry.show(session);
  }
  // Reached for an id without a row, ScreenId::end included: a mistake in the program, not in the
  // player's input.
  throw std::logic_error("no screen to show");
}

void run_screens(Session& session, ScreenId first) {
  // The test comes before the look-up, so starting with ScreenId::end shows nothing. Each screen
  // returns before the next is shown, so moving between menus does not deepen the call stack.
  for (ScreenId next = first; next != ScreenId::end;) next = show_screen(next, session);
}

}  // namespace hw
