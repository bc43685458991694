// The Randomize Ships screens: every mission of a scope gets a craft and a tractor beam of its
// own, drawn at random.
#pragma once

#include "shell/screen_id.hpp"
#include "shell/session.hpp"

namespace hw {

// The four scopes, and the unlisted "6" to the exit screen.
ScreenId randomize_menu(Session& session);
// Every campaign mission; continues below the menu.
ScreenId randomize_all_battles(Session& session);
// The missions of the battle typed on its screen.
ScreenId randomize_one_battle(Session& session);
// A battle screen that leads to that battle's mission screen.
ScreenId randomize_one_mission(Session& session);
ScreenId randomize_one_mission_in_battle(Session& session);
// Every Combat Chamber mission.
ScreenId randomize_all_chamber(Session& session);

}  // namespace hw
