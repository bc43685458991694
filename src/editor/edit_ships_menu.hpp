// The hub of the ship editor.
#pragma once

#include "shell/screen_id.hpp"
#include "shell/session.hpp"

namespace hw {

// A battle number, all battles, the Combat Chamber, tractor beams only, or "E" back to the main
// menu.
ScreenId edit_ships_menu(Session& session);

}  // namespace hw
