// The campaign's batch edits: one craft and beam, chosen once, for a battle or for all battles.
#pragma once

#include "editor/ship_edit.hpp"

namespace hw {

// One craft and beam for every mission of the current battle.
extern const ShipEditScreen battle_edit_all;
// One craft and beam for all campaign missions.
extern const ShipEditScreen campaign_edit_all;

}  // namespace hw
