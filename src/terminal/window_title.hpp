// The terminal window's title while the menus run: which terminals take one, and the bytes that
// show it. Pure: no system calls.
#pragma once

#include <string>
#include <string_view>

namespace hw::window_title {

// Whether a terminal of type `term` (TERM) takes a title sequence: the xterm-like ones, tmux and
// screen; not the Linux console, not a dumb one.
bool takes_title(std::string_view term);

// `text` with every control character (C0, DEL, C1) and every byte that is no part of a UTF-8
// character as '?', so a folder's name can send nothing to the terminal.
// (A local filter: the text room is to get one for every room.)
std::string printable(std::string_view text);

// The bytes that keep the window's title on the terminal's stack and show `title` instead,
// made printable; ansi::give_back_title gives the kept one back.
std::string showing(std::string_view title);

}  // namespace hw::window_title
