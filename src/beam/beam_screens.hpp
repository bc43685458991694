// The tractor-beam adder: gives the player's craft a tractor beam, and changes nothing else, in
// all campaign missions, one battle, one campaign mission, all Combat Chamber missions, one set
// or one Combat Chamber mission.
#pragma once

#include "shell/screen_id.hpp"
#include "shell/session.hpp"

namespace hw {

// The six options, or "E" back to the Edit Ships menu.
ScreenId beam_menu(Session& session);

// The campaign. All battles has no screen of its own: its warning goes below the menu.
ScreenId add_beam_all_battles(Session& session);
ScreenId add_beam_one_battle(Session& session);
ScreenId add_beam_one_mission(Session& session);            // its battle screen
ScreenId add_beam_one_mission_in_battle(Session& session);  // its mission screen

// The Combat Chamber; its screens call the sets 'battles'.
ScreenId add_beam_all_chamber(Session& session);
ScreenId add_beam_one_set(Session& session);
ScreenId add_beam_one_chamber_mission(Session& session);         // its set screen
ScreenId add_beam_one_chamber_mission_in_set(Session& session);  // its mission screen

}  // namespace hw
