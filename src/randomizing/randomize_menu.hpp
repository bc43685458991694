// The Randomize Ships menu and its screens of fixed scope: every mission of a scope gets a craft
// and a tractor beam of its own, drawn at random.
#pragma once

#include "randomizing/randomize_screen.hpp"
#include "shell/screen_id.hpp"
#include "shell/session.hpp"

namespace hw {

// The four scopes, and the unlisted "6" to the exit screen.
ScreenId randomize_menu(Session& session);
// Every campaign mission; continues below the menu.
extern const RandomizeScreen randomize_all_battles;
// Every Combat Chamber mission.
extern const RandomizeScreen randomize_all_chamber;

}  // namespace hw
