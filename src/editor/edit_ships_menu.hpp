// The campaign side of the ship editor.
#pragma once

#include "editor/ship_edit.hpp"
#include "shell/screen_id.hpp"
#include "shell/session.hpp"

namespace hw {

// The hub of the ship editor: a battle number, all battles, the Combat Chamber, or "E" back to
// the main menu.
ScreenId edit_ships_menu(Session& session);
// One battle's missions.
ScreenId battle_menu(Session& session);
// One campaign mission: its default and current craft, then a new craft and beam.
extern const ShipEditScreen mission_edit;
// One craft and beam for every mission of the current battle.
extern const ShipEditScreen battle_edit_all;
// One craft and beam for all campaign missions.
extern const ShipEditScreen campaign_edit_all;

}  // namespace hw
