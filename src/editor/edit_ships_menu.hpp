#pragma once

#include "shell/screen_id.hpp"
#include "shell/session.hpp"

namespace hw {

// The hub of the ship editor: a battle number, all battles, the Combat Chamber, or "E" back to
// the main menu.
ScreenId edit_ships_menu(Session& session);
// One battle's missions.
ScreenId battle_menu(Session& session);
// One campaign mission: its default and current craft, then a new craft and beam.
ScreenId mission_edit(Session& session);
// One craft and beam for every mission of the current battle.
ScreenId battle_edit_all(Session& session);
// One craft and beam for all campaign missions.
ScreenId campaign_edit_all(Session& session);

}  // namespace hw
