// The real terminal: standard input and output of a POSIX process. With the restore list
// (terminal_restore_posix), the only place that touches termios, poll, read and the terminal's
// signals.
#pragma once

#include <signal.h>

#include <chrono>
#include <optional>
#include <string>

#include "terminal/pending_keys.hpp"
#include "terminal/terminal.hpp"

namespace hw {

// Opens /dev/null on any of descriptors 0, 1 and 2 that is closed, so that no file the program
// opens later can become standard input, output or error. First thing at start.
void open_closed_standard_descriptors();

class PosixTerminal final : public Terminal {
 public:
  // Takes the keyboard in single-key mode when standard input is a terminal, and installs the
  // handlers that give the terminal back on every signal that ends or stops the program.
  PosixTerminal(int input_fd, int output_fd);
  // Gives back everything the terminal changed, the signal handlers too.
  ~PosixTerminal() override;
  PosixTerminal(const PosixTerminal&) = delete;
  PosixTerminal& operator=(const PosixTerminal&) = delete;

  void write(std::string_view bytes) override;
  void start_screen() override;
  Key wait_key() override;

  // Shows `title` as the window's title, where the terminal (TERM) takes one, until the terminal
  // is given back: then, and after a stop, the title kept before shows again.
  void show_title(std::string_view title);

  // Sends what is buffered, then gives the terminal its settings, colours and cursor back and
  // the signals their handlers. Safe to call more than once.
  void restore();

  void flush() override;

 private:
  Key wait_any_key();
  // Reads what is there, waiting at most `limit` (none: no limit). False once input ended.
  bool fill(std::optional<std::chrono::milliseconds> limit);
  // After a stop or a resize, draws what was drawn since the last clear again.
  void draw_again_if_needed();
  // Whether the window is now too small for a screen, as the terminal tells.
  bool window_too_small() const;

  int input_fd_;
  int output_fd_;
  bool restored_ = false;
  std::string pending_output_;
  std::string screen_so_far_;  // replayed to repaint after Ctrl-Z, a resize, a window made large
  // The window is too small for a screen (told again after each resize): one line asks for a
  // larger one instead, and a key typed meanwhile answers no screen.
  bool too_small_ = false;
  bool request_shown_ = false;
  std::string title_;  // the bytes that show the title, written again after a stop
  PendingKeys keys_;
  sigset_t wait_mask_{};  // the signal mask while waiting for a key: lets a resize in
};

}  // namespace hw
