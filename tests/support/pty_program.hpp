// The built program running in a pseudo-terminal of 80x25, read back through libvterm as a real
// terminal would show it.
//
// Synchronisation never sleeps on a guess: after keys are sent, wait_idle() returns once the
// program has woken, taken them and gone back to waiting in poll() without a timeout, and
// everything it wrote has been read into the screen.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "support/vterm_screen.hpp"

namespace hw::test {

struct PtyOptions {
  // Standard input is a pipe instead of the terminal (output still goes to the terminal).
  bool keys_through_pipe = false;
  // Started with SIGHUP ignored, as under nohup.
  bool ignore_hangup = false;
  // Started as the foreground job of a small stand-in shell, so that Ctrl-Z really stops it (a
  // session leader's own process group is orphaned, and the kernel drops its stop signals).
  bool job_control = false;
  // Started with standard error closed.
  bool close_standard_error = false;
  // Started with standard output on /dev/null (standard error stays on the terminal).
  bool discard_standard_output = false;
  // The terminal's type and its size at the start.
  std::string term = "xterm-256color";
  unsigned short rows = 25;
  unsigned short columns = 80;
  // The program to run and its arguments; empty for the built hangarwright without arguments.
  std::string program{};
  std::vector<std::string> arguments{};
};

// How the program ended: an exit status, or the signal that killed it.
struct Ending {
  int exit_status = -1;  // -1 when killed by a signal
  int signal = 0;        // 0 when it exited
  bool operator==(const Ending&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Ending& ending);
Ending exited(int status);
Ending killed_by(int sig);

class PtyProgram {
 public:
  // Starts the program in `directory` with TERM and the size of `options` (xterm-256color and
  // 80x25 unless told) and starting_settings().
  explicit PtyProgram(const std::filesystem::path& directory, PtyOptions options = {});
  // Kills a program that is still running.
  ~PtyProgram();
  PtyProgram(const PtyProgram&) = delete;
  PtyProgram& operator=(const PtyProgram&) = delete;

  // The terminal settings the program starts with: a cooked mode with unusual values in every
  // field the program might touch, so settings given back cannot pass for settings never taken.
  static termios starting_settings();

  pid_t pid() const { return pid_; }

  // What /proc tells about the program now.
  struct Usage {
    char state = '?';             // R, S, T, Z, ...
    long cpu_ticks = 0;           // user and system time, in clock ticks
    long voluntary_switches = 0;  // how often it went to sleep
  };
  Usage usage() const;

  // Sends the bytes in one write (type-ahead arrives as the terminal would pass it on).
  void send(std::string_view bytes);
  // Only the write of send(), for timing a key: wait_idle() cannot tell when these were taken.
  void send_untracked(std::string_view bytes);
  // Sends a signal to the program.
  void signal(int sig);
  // Gives the terminal a new size, as a terminal window does when resized: the kernel tells the
  // program with SIGWINCH. The screen read back stays 80x25.
  void resize(unsigned short rows, unsigned short columns);
  // Waits until the program has taken what was sent (or was signalled with) and is waiting in
  // poll() without a timeout, then reads all its output. Throws if it ends or takes too long.
  void wait_idle();
  // send() then wait_idle().
  void press(std::string_view keys) {
    send(keys);
    wait_idle();
  }
  // Waits until the program is stopped (Ctrl-Z), reading its output.
  void wait_stopped();
  // Closes the keyboard side: the master of the terminal (a hang-up), or the pipe.
  void close_input();
  // Reads until output() holds at least `size` bytes. Throws if the program ends first or it
  // takes too long.
  void wait_output(std::size_t size);
  // Waits for the program to end, reading the rest of its output.
  Ending wait_exit();

  // The slave's settings as the program left them, readable even after it has ended.
  termios settings() const;
  // Changes the slave's settings, as a shell may while the program is stopped.
  void change_settings(const termios& settings);
  VtermScreen& screen() { return screen_; }
  // Every byte read from the terminal so far.
  const std::string& output() const { return output_; }

  // Long enough for a start under the sanitizers on a loaded machine.
  static constexpr std::chrono::seconds deadline{20};

 private:
  // Reads what is there into the screen, waiting up to `wait` for it. False once nothing more
  // can come (the terminal has no writer left).
  bool read_output(std::chrono::milliseconds wait);
  bool drain_output();
  bool waiting_without_timeout() const;
  bool reaped();
  template <typename Done>
  void wait_for(Done done, const char* what);

  int master_ = -1;
  int keys_pipe_ = -1;
  pid_t child_ = -1;  // the process forked (the stand-in shell under job control)
  pid_t pid_ = -1;    // the program
  bool ended_ = false;
  Ending ending_{};
  long switches_before_ = 0;
  VtermScreen screen_;
  std::string output_;
};

// Reads what a pseudo-terminal's master holds into `screen` and `output`, waiting up to `wait` for
// the first bytes. False once nothing more can come (the terminal has no writer left).
bool read_terminal_output(int master, std::chrono::milliseconds wait, VtermScreen& screen,
                          std::string& output);
// The same without waiting.
bool drain_terminal_output(int master, VtermScreen& screen, std::string& output);

// Every field that differs between two settings, one per line; empty when they are the same.
std::string settings_difference(const termios& expected, const termios& actual);

}  // namespace hw::test
