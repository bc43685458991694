// The terminal window's title while the menus run: which terminals take one, and the bytes that
// show it. Pure: no system calls.
#pragma once

#include <string>
#include <string_view>

namespace hw::window_title {

// Whether a terminal of type `term` (TERM) takes a title sequence: the xterm-like ones, tmux and
// screen; not the Linux console, not a dumb one.
bool takes_title(std::string_view term);

// The bytes that keep the window's title on the terminal's stack and show `title` instead,
// made printable by text::printable (its backslashes kept: the folder in it is already shown as
// a path is), so a folder's name can send nothing to the terminal; ansi::give_back_title gives
// the kept one back.
std::string showing(std::string_view title);

}  // namespace hw::window_title
