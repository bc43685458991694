// The one loop of the program: each screen names its successor until the program ends.
#pragma once

#include "shell/screen_id.hpp"
#include "shell/session.hpp"

namespace hw {

ScreenId show_screen(ScreenId screen, Session& session);
void run_screens(Session& session, ScreenId first = ScreenId::main_menu);

}  // namespace hw
