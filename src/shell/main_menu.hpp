#pragma once

#include "shell/screen_id.hpp"
#include "shell/session.hpp"

namespace hw {

// The banner and the main menu: "1" Edit Ships, "2" Randomize Ships, "E" the exit screen.
ScreenId main_menu(Session& session);
// The donation notice, a pause and one of three sign-off lines; then the program ends.
ScreenId exit_screen(Session& session);

}  // namespace hw
