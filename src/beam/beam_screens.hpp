// The tractor-beam adder: gives the player's craft a tractor beam, and changes nothing else, in
// all campaign missions, one battle, one campaign mission, all Combat Chamber missions, one set
// or one Combat Chamber mission.
#pragma once

#include "beam/beam_screen.hpp"
#include "shell/screen_id.hpp"
#include "shell/session.hpp"

namespace hw {

// The six options, or "E" back to the Edit Ships menu.
ScreenId beam_menu(Session& session);

// The campaign.
extern const BeamScreen add_beam_all_battles;
extern const BeamScreen add_beam_one_battle;
ScreenId add_beam_one_mission(Session& session);         // its battle screen
extern const BeamScreen add_beam_one_mission_in_battle;  // its mission screen

// The Combat Chamber; its screens call the sets 'battles'.
extern const BeamScreen add_beam_all_chamber;
extern const BeamScreen add_beam_one_set;
ScreenId add_beam_one_chamber_mission(Session& session);      // its set screen
extern const BeamScreen add_beam_one_chamber_mission_in_set;  // its mission screen

}  // namespace hw
