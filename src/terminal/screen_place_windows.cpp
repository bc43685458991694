#include <windows.h>

#include "terminal/screen_place.hpp"

namespace hw {

// A console shows the screens, whatever TERM says; anything else does not.
ScreenPlace standard_screen_place() {
  DWORD mode = 0;
  return GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode) ? ScreenPlace::terminal
                                                                : ScreenPlace::not_a_terminal;
}

}  // namespace hw
