// The tractor-beam screens of the campaign.
#pragma once

#include "beam/beam_screen.hpp"
#include "shell/screen_id.hpp"
#include "shell/session.hpp"

namespace hw {

extern const BeamScreen add_beam_all_battles;
extern const BeamScreen add_beam_one_battle;
ScreenId add_beam_one_mission(Session& session);         // its battle screen
extern const BeamScreen add_beam_one_mission_in_battle;  // its mission screen

}  // namespace hw
