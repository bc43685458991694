// The Combat Chamber menus of the ship editor. On these screens the current battle holds the set.
#pragma once

#include "shell/screen_id.hpp"
#include "shell/session.hpp"

namespace hw {

// The edition's Combat Chamber sets, or all of them at once.
ScreenId chamber_menu(Session& session);
// One set's four missions, or all four at once.
ScreenId chamber_set_menu(Session& session);

}  // namespace hw
