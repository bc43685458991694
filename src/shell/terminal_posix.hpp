// The real terminal: standard input and output of a POSIX process. The only place that touches
// termios, poll, read and the terminal's signals.
#pragma once

#include <deque>
#include <string>

#include "shell/terminal.hpp"

namespace hw {

class PosixTerminal final : public Terminal {
 public:
  // Takes the keyboard in single-key mode when standard input is a terminal, and installs the
  // handlers that give the terminal back on every signal that ends or stops the program.
  PosixTerminal(int input_fd, int output_fd);
  ~PosixTerminal() override;
  PosixTerminal(const PosixTerminal&) = delete;
  PosixTerminal& operator=(const PosixTerminal&) = delete;

  void write(std::string_view bytes) override;
  void start_screen() override;
  Key poll_key() override;
  Key wait_key() override;

  // Sends what is buffered, then gives the terminal its settings, colours and cursor back.
  // Safe to call more than once.
  void restore();

 private:
  void flush();
  // Reads what is there, waiting at most `timeout_ms` (-1: no limit). False once input ended.
  bool fill(int timeout_ms);
  void resume_if_continued();

  int input_fd_;
  int output_fd_;
  bool restored_ = false;
  bool input_ended_ = false;
  std::string pending_output_;
  std::string screen_so_far_;  // replayed to repaint after Ctrl-Z
  KeyDecoder decoder_;
  std::deque<Key> keys_;
};

}  // namespace hw
