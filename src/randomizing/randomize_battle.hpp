// The Randomize Ships screens of one battle: all of its missions, or one of them.
#pragma once

#include "randomizing/randomize_screen.hpp"
#include "shell/screen_id.hpp"
#include "shell/session.hpp"

namespace hw {

// The missions of the battle typed on its screen.
extern const RandomizeScreen randomize_one_battle;
// A battle screen that leads to that battle's mission screen.
ScreenId randomize_one_mission(Session& session);
extern const RandomizeScreen randomize_one_mission_in_battle;

}  // namespace hw
