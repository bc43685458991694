// The screen the program ends on.
#pragma once

#include "shell/screen_id.hpp"
#include "shell/session.hpp"

namespace hw {

// The donation notice, a pause and one of three sign-off lines; then the program ends.
ScreenId exit_screen(Session& session);

}  // namespace hw
