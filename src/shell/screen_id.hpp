// Every screen of the program. A screen draws itself, waits for a key it accepts and returns the
// screen that comes next; the loop in screen_loop.cpp dispatches.
#pragma once

namespace hw {

enum class ScreenId {
  main_menu,
  exit_screen,
  edit_ships_menu,
  battle_menu,
  mission_edit,
  end,  // the program ends
};

}  // namespace hw
