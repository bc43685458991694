// The Combat Chamber side of the ship editor. On these screens the current battle holds the set.
#pragma once

#include "editor/ship_edit.hpp"
#include "shell/screen_id.hpp"
#include "shell/session.hpp"

namespace hw {

// The six Combat Chamber mission sets, or all of them at once.
ScreenId chamber_menu(Session& session);
// One set's four missions, or all four at once.
ScreenId chamber_set_menu(Session& session);
// One Combat Chamber mission: a new craft and beam, nothing read from its file.
extern const ShipEditScreen chamber_mission_edit;
// One craft and beam for the four missions of the current set.
extern const ShipEditScreen chamber_set_edit_all;
// One craft and beam for all Combat Chamber missions.
extern const ShipEditScreen chamber_edit_all;

}  // namespace hw
