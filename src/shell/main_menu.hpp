// The banner and the main menu.
#pragma once

#include "shell/screen_id.hpp"
#include "shell/session.hpp"

namespace hw {

// The banner and the main menu: "1" Edit Ships, "2" Randomize Ships, "E" the exit screen.
ScreenId main_menu(Session& session);

}  // namespace hw
