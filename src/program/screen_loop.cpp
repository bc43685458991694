#include "program/screen_loop.hpp"

#include <stdexcept>

#include "beam/beam_screens.hpp"
#include "editor/chamber_menu.hpp"
#include "editor/edit_ships_menu.hpp"
#include "randomizing/randomize.hpp"
#include "shell/main_menu.hpp"

namespace hw {

ScreenId show_screen(ScreenId screen, Session& session) {
  switch (screen) {
    case ScreenId::main_menu:
      return main_menu(session);
    case ScreenId::exit_screen:
      return exit_screen(session);
    case ScreenId::edit_ships_menu:
      return edit_ships_menu(session);
    case ScreenId::beam_menu:
      return beam_menu(session);
    case ScreenId::add_beam_all_battles:
      return add_beam_all_battles(session);
    case ScreenId::add_beam_one_battle:
      return add_beam_one_battle(session);
    case ScreenId::add_beam_one_mission:
      return add_beam_one_mission(session);
    case ScreenId::add_beam_one_mission_in_battle:
      return add_beam_one_mission_in_battle(session);
    case ScreenId::add_beam_all_chamber:
      return add_beam_all_chamber(session);
    case ScreenId::add_beam_one_set:
      return add_beam_one_set(session);
    case ScreenId::add_beam_one_chamber_mission:
      return add_beam_one_chamber_mission(session);
    case ScreenId::add_beam_one_chamber_mission_in_set:
      return add_beam_one_chamber_mission_in_set(session);
    case ScreenId::battle_menu:
      return battle_menu(session);
    case ScreenId::mission_edit:
      return mission_edit(session);
    case ScreenId::randomize_menu:
      return randomize_menu(session);
    case ScreenId::randomize_all_battles:
      return randomize_all_battles(session);
    case ScreenId::randomize_one_battle:
      return randomize_one_battle(session);
    case ScreenId::randomize_one_mission:
      return randomize_one_mission(session);
    case ScreenId::randomize_one_mission_in_battle:
      return randomize_one_mission_in_battle(session);
    case ScreenId::randomize_all_chamber:
      return randomize_all_chamber(session);
    case ScreenId::battle_edit_all:
      return battle_edit_all(session);
    case ScreenId::campaign_edit_all:
      return campaign_edit_all(session);
    case ScreenId::chamber_menu:
      return chamber_menu(session);
    case ScreenId::chamber_set_menu:
      return chamber_set_menu(session);
    case ScreenId::chamber_mission_edit:
      return chamber_mission_edit(session);
    case ScreenId::chamber_set_edit_all:
      return chamber_set_edit_all(session);
    case ScreenId::chamber_edit_all:
      return chamber_edit_all(session);
    case ScreenId::end:
      break;
  }
  throw std::logic_error("no screen to show");
}

void run_screens(Session& session, ScreenId first) {
  for (ScreenId next = first; next != ScreenId::end;) next = show_screen(next, session);
}

}  // namespace hw
