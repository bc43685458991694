// Drawing on a Windows console through its own calls, for a console that does not read escape
// sequences: colours as character attributes, the clear and the cursor's place by the console's
// calls, text written as it is.
#pragma once

#include <windows.h>

#include "terminal/screen_operations.hpp"

namespace hw::console_drawing {

// True where the console cannot be trusted to read escape sequences even when it accepts the
// mode: under Wine, whose console passes them on to its terminal and counts them as columns.
bool under_wine();

// Does one operation on the console (the cursor's visibility is the terminal's). False when a
// call fails; GetLastError tells why.
bool draw(HANDLE output, const ScreenOperation& operation);

}  // namespace hw::console_drawing
