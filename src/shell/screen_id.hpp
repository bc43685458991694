// Every screen of the program. A screen draws itself, waits for a key it accepts and returns the
// screen that comes next; the loop in screen_loop.cpp dispatches.
#pragma once

namespace hw {

enum class ScreenId {
  main_menu,
  exit_screen,
  edit_ships_menu,
  beam_menu,
  add_beam_all_battles,
  add_beam_one_battle,
  add_beam_one_mission,            // its battle screen
  add_beam_one_mission_in_battle,  // its mission screen
  add_beam_all_chamber,
  add_beam_one_set,
  add_beam_one_chamber_mission,         // its set screen
  add_beam_one_chamber_mission_in_set,  // its mission screen
  battle_menu,
  mission_edit,
  randomize_menu,
  randomize_all_battles,
  randomize_one_battle,
  randomize_one_mission,            // its battle screen
  randomize_one_mission_in_battle,  // its mission screen
  randomize_all_chamber,
  battle_edit_all,
  campaign_edit_all,
  chamber_menu,
  chamber_set_menu,
  chamber_mission_edit,
  chamber_set_edit_all,
  chamber_edit_all,
  end,  // the program ends
};

}  // namespace hw
