// What the POSIX terminal changes of its terminal and its process, each change recorded in one
// list as it is made, and the one function that gives the list back, newest first: the terminal
// runs it as it goes, and a signal handler runs it for the terminal's part (async-signal-safe)
// before its signal ends or stops the program. The handlers live here too.
#pragma once

#include <signal.h>
#include <termios.h>

#include <string_view>

namespace hw::terminal_restore {

// Writes all of `bytes`; false once a write fails (errno tells why). Async-signal-safe.
bool write_all(int fd, std::string_view bytes);
// The same for the terminal's own output: a handler that cuts in meanwhile first ends any
// sequence left half-written (CAN).
bool write_to_terminal(int fd, std::string_view bytes);

// The keyboard's mode, made from the settings found.
using ModeFrom = termios (*)(termios found);

// Each of these makes a change and records it, with every signal held back meanwhile.
//
// The restoring sequence is due on `output_fd`: the terminal may be sent colours and a hidden
// cursor from now on.
void restoring_sequence_due(int output_fd);
// The handlers that give the terminal back on every signal that ends the program; a signal
// ignored from the start (as under nohup) is left so.
void catch_ending_signals();
// The caller writes to `output_fd` what `back` (static bytes) gives back: the terminal's title
// kept on its stack. False when it cannot be recorded (nothing may be written then). A stop's
// handler gives it back too; take_again then tells the caller to write it again.
bool sequence_due(int output_fd, std::string_view back);
// Saves the settings of `input_fd` and takes the mode `mode_from` makes of them. False when it
// cannot be taken (the settings stay as they are).
bool take_mode(int input_fd, ModeFrom mode_from);
// Ctrl-Z gives the terminal back before the program stops; continued, it is taken again.
void catch_stop_and_continue();
// A resize is noted for the next wait; SIGWINCH is blocked until then (the wait's own mask lets
// it in). False when the resize is ignored and left so.
bool catch_resize();

// True once after the program was stopped and continued, or after a resize.
bool take_continued();
bool take_resized();
// After a stop: the mode is taken again. Settings the stop's handler gave back are saved afresh,
// as the shell may have changed them meanwhile; after a stop that ran no handler (SIGSTOP) the
// mode is made again from the settings saved before. True when the handler gave back sequences
// of sequence_due, which are due again: the caller writes them again.
bool take_again(ModeFrom mode_from);

// Gives back every change still recorded, newest first: the title, the terminal's settings, the
// restoring sequence, the signal handlers as they were found and the signal mask.
void give_back_everything();

}  // namespace hw::terminal_restore
