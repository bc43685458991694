// The real terminal on Windows: the console of the process, or whatever its standard handles
// are. The only place that reads console input, writes console output and sets console modes.
#pragma once

#include <cstddef>
#include <string>

#include "terminal/console_key_events.hpp"
#include "terminal/pending_keys.hpp"
#include "terminal/terminal.hpp"

namespace hw {

class WindowsTerminal final : public Terminal {
 public:
  // Takes the console for single keys and escape sequences when the standard handles are a
  // console; otherwise input is read as bytes and output written as bytes, as on POSIX. A
  // console that does not read escape sequences is drawn through its own calls instead, from
  // the same bytes.
  WindowsTerminal();
  ~WindowsTerminal() override;
  WindowsTerminal(const WindowsTerminal&) = delete;
  WindowsTerminal& operator=(const WindowsTerminal&) = delete;

  void write(std::string_view bytes) override;
  void start_screen() override { screen_so_far_.clear(); }
  Key wait_key() override;

  // Shows `title` as the console window's title until the console is given back, which gives
  // it the title it had.
  void show_title(std::string_view title);

  // Sends what is buffered, then gives the console its modes, colours and cursor back. Safe to
  // call more than once.
  void restore();

  void flush() override;

 private:
  Key wait_any_key();
  // After the console's window changed size: the screen again, or the request for a larger one.
  void draw_again_if_resized();
  bool window_too_small() const;
  void write_sequences(std::string_view bytes);
  void draw_through_calls(std::string_view bytes);
  void set_cursor_hidden(bool hide);
  // Takes the console's input and output for the program, recording what they were (under Hold).
  void take_input();
  void take_output();
  // Waits for input and takes what there is. False once input ended.
  bool fill();
  bool fill_from_console();
  bool fill_from_bytes();
  // What a pipe holds now: no bytes when that cannot be told.
  struct PipeContents {
    unsigned long bytes = 0;
    bool writer_gone = false;  // and none will come
  };
  PipeContents pipe_contents() const;

  void* input_;
  void* output_;
  bool input_is_console_ = false;
  bool output_is_console_ = false;
  bool console_reads_sequences_ = false;  // or it is drawn through the console's own calls
  bool input_is_pipe_ = false;
  bool cursor_hidden_ = false;  // as last told to the console through its cursor call
  bool restored_ = false;
  std::size_t kept_ = 0;  // the console's changes recorded before this terminal's
  std::string pending_output_;
  std::string screen_so_far_;  // drawn again once the window is large enough
  // The window is too small for a screen: one line asks for a larger one instead, and a key
  // typed meanwhile answers no screen.
  bool too_small_ = false;
  bool request_shown_ = false;
  bool resized_ = false;  // the console told of a new size
  ConsoleKeyReader console_keys_;
  PendingKeys keys_;
};

}  // namespace hw
