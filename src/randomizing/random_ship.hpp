// The random craft and tractor beam given to one mission.
#pragma once

#include "missions/ship_setting.hpp"
#include "shell/session.hpp"

namespace hw {

// The user's two answers, asked before a run and fixed for all of its missions.
struct RandomizeAnswers {
  bool allow_beam_on_fighter = false;
  bool notify = false;
};

// Two draws from `random`, the ship first, among the crafts `edition` offers; a TIE Fighter loses
// its beam unless `allow_beam_on_fighter`. Touches nothing else.
ShipSetting draw_ship_setting(RandomSource& random, Edition edition, bool allow_beam_on_fighter);

// Two draws from the session's generator, the ship first; a TIE Fighter loses its beam unless
// the user allowed it. With `notify` the choice is reported in one line in the current colour,
// naming `number` (battle or Combat Chamber set) and `mission`. Touches no file.
ShipSetting random_ship_setting(Session& session, const RandomizeAnswers& answers, int number,
                                int mission);

}  // namespace hw
