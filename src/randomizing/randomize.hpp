// The Randomize Ships screens and the steps they share: every mission of a scope gets a craft and
// a tractor beam of its own, drawn at random.
#pragma once

#include <span>
#include <string_view>

#include "missions/catalogue.hpp"
#include "randomizing/random_ship.hpp"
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

// The two questions of every run, below whatever the screen shows.
RandomizeAnswers randomize_questions(Console& console);
// One draw, its report line when asked for, then the mission's two bytes.
void randomize_mission(Session& session, const RandomizeAnswers& answers,
                       const MissionTarget& target);
// After the warning: the confirmation and, on yes, the targets in catalogue order, one file
// closed before the next is opened, then the space-bar wait. False when the answer was no.
bool confirm_and_randomize(Session& session, const RandomizeAnswers& answers,
                           std::span<const MissionTarget> targets);

}  // namespace hw
