#pragma once

#include "shell/screen_id.hpp"
#include "shell/session.hpp"

namespace hw {

// The hub of the ship editor: a battle number, or "E" back to the main menu.
ScreenId edit_ships_menu(Session& session);
// One battle's missions.
ScreenId battle_menu(Session& session);
// One campaign mission: its default and current craft, then a new craft and beam.
ScreenId mission_edit(Session& session);

}  // namespace hw
