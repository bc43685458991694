// The tractor-beam adder's menu: gives the player's craft a tractor beam, and changes nothing
// else, in all campaign missions, one battle, one campaign mission, all Combat Chamber missions,
// one set or one Combat Chamber mission.
#pragma once

#include "shell/screen_id.hpp"
#include "shell/session.hpp"

namespace hw {

// The six options, or "E" back to the Edit Ships menu.
ScreenId beam_menu(Session& session);

}  // namespace hw
