// The tractor-beam screens of the Combat Chamber; they call the sets 'battles', and the current
// battle holds the set.
#pragma once

#include "beam/beam_screen.hpp"
#include "shell/screen_id.hpp"
#include "shell/session.hpp"

namespace hw {

extern const BeamScreen add_beam_all_chamber;
extern const BeamScreen add_beam_one_set;
ScreenId add_beam_one_chamber_mission(Session& session);      // its set screen
extern const BeamScreen add_beam_one_chamber_mission_in_set;  // its mission screen

}  // namespace hw
