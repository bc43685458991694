// The Randomize Ships screens: every mission of a scope gets a craft and a tractor beam of its
// own, drawn at random.
#pragma once

#include "randomizing/randomize_screen.hpp"
#include "shell/screen_id.hpp"
#include "shell/session.hpp"

namespace hw {

// The four scopes, and the unlisted "6" to the exit screen.
ScreenId randomize_menu(Session& session);
// Every campaign mission; continues below the menu.
extern const RandomizeScreen randomize_all_battles;
// The missions of the battle typed on its screen.
extern const RandomizeScreen randomize_one_battle;
// A battle screen that leads to that battle's mission screen.
ScreenId randomize_one_mission(Session& session);
extern const RandomizeScreen randomize_one_mission_in_battle;
// Every Combat Chamber mission.
extern const RandomizeScreen randomize_all_chamber;

}  // namespace hw
