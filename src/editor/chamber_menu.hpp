#pragma once

#include "shell/screen_id.hpp"
#include "shell/session.hpp"

namespace hw {

// The six Combat Chamber mission sets, or all of them at once. On these screens the current
// battle holds the set.
ScreenId chamber_menu(Session& session);
// One set's four missions, or all four at once.
ScreenId chamber_set_menu(Session& session);
// One Combat Chamber mission: a new craft and beam, nothing read from its file.
ScreenId chamber_mission_edit(Session& session);
// One craft and beam for the four missions of the current set.
ScreenId chamber_set_edit_all(Session& session);
// One craft and beam for all Combat Chamber missions.
ScreenId chamber_edit_all(Session& session);

}  // namespace hw
