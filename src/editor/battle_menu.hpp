// The Edit Battle menu: one battle's missions.
#pragma once

#include "shell/screen_id.hpp"
#include "shell/session.hpp"

namespace hw {

// A mission number of the current battle, "A" all of its missions, "E" back.
ScreenId battle_menu(Session& session);

}  // namespace hw
