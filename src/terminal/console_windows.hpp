// What the program changes of the Windows console, kept so it can be given back on every way
// out: by the program as it ends, and by the console control handler, which Windows runs on a
// thread of its own for Ctrl-C, Ctrl-Break, a closed window, logoff and shutdown.
#pragma once

#include <windows.h>

namespace hw::windows_console {

// Every change to the console and every write to it happens while this is held, so the handler
// never restores in the middle of one; the handler takes it for good.
class Hold {
 public:
  Hold();
  ~Hold();
  Hold(const Hold&) = delete;
  Hold& operator=(const Hold&) = delete;
};

// Records the settings found before they are changed (under Hold). `took_output` makes the
// restoring sequence due on that output, console or not.
void took_output_code_page(UINT found);
void took_input_mode(HANDLE input, DWORD found);
void took_output(HANDLE output);
void took_output_mode(DWORD found);
void took_cursor(HANDLE output, const CONSOLE_CURSOR_INFO& found);

// Gives back the modes and the cursor, after ending any half-written sequence and the colours
// while the console still reads sequences (under Hold). Once given back, nothing is given twice.
void give_terminal_back();
// Gives back the code page (under Hold).
void give_code_page_back();

// The handler: runs `finish_first` (the program's own work that must not be cut off), gives
// everything back and ends the program with the status Windows gives a program ended by Ctrl-C.
void install_control_handler(void (*finish_first)());

}  // namespace hw::windows_console
