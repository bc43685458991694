#include "terminal/terminal_posix.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

#include "terminal/ansi.hpp"
#include "terminal/screen_place.hpp"
#include "terminal/terminal_restore_posix.hpp"
#include "terminal/window_title.hpp"

namespace hw {
namespace {

termios single_key_mode(termios mode) {
  // No line editing, no echo, no Ctrl-S freeze, Enter stays CR; Ctrl-C, Ctrl-\ and Ctrl-Z keep
  // their signals and output processing stays on.
  mode.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | IEXTEN);
  mode.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL);
  mode.c_cc[VMIN] = 1;
  mode.c_cc[VTIME] = 0;
  return mode;
}

}  // namespace

void open_closed_standard_descriptors() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // Read-only on every side: input ends at once and output fails, as on the closed descriptor.
    const int null = ::open("/dev/null", O_RDONLY);
    // The lowest free descriptor is `fd`: the ones below it are open by now.
    if (null != fd) {
      terminal_restore::write_all(STDERR_FILENO, "hangarwright: cannot open /dev/null\n");
      _exit(1);
    }
  }
}

PosixTerminal::PosixTerminal(int input_fd, int output_fd)
    : input_fd_(input_fd), output_fd_(output_fd) {
  // Recorded first, so given back last: after the settings, as a handler gives it too.
  terminal_restore::restoring_sequence_due(output_fd);
  terminal_restore::catch_ending_signals();
  if (isatty(input_fd) && terminal_restore::take_mode(input_fd, single_key_mode)) {
    terminal_restore::catch_stop_and_continue();
  }
  // A resize is taken only while waiting for a key, so it can never slip in between the look
  // at the flag and the wait, and leave the screen undrawn until the next key.
  const bool resize_caught = isatty(output_fd) && terminal_restore::catch_resize();
  sigprocmask(SIG_BLOCK, nullptr, &wait_mask_);
  if (resize_caught) sigdelset(&wait_mask_, SIGWINCH);
  // Measured once the resize is caught: a later size comes with its signal.
  too_small_ = window_too_small();
}

bool PosixTerminal::window_too_small() const {
  winsize size{};
  if (ioctl(output_fd_, TIOCGWINSZ, &size) != 0) return false;  // not a terminal: unknown
  return too_small_for_screens(size.ws_row, size.ws_col);
}

PosixTerminal::~PosixTerminal() {
  restore();
}

void PosixTerminal::restore() {
  if (restored_) return;
  restored_ = true;
  try {
    flush();
  } catch (const std::system_error&) {
    // The terminal is gone; there is nothing left to show the user.
  }
  terminal_restore::give_back_everything();
}

void PosixTerminal::show_title(std::string_view title) {
  const char* term = std::getenv("TERM");
  if (restored_ || !isatty(output_fd_) || term == nullptr || !window_title::takes_title(term)) {
    return;
  }
  if (!terminal_restore::sequence_due(output_fd_, ansi::give_back_title)) return;
  title_ = window_title::showing(title);
  // Goes out with the first screen, in the same write; it is no part of the screen drawn again.
  pending_output_ += title_;
}

void PosixTerminal::write(std::string_view bytes) {
  pending_output_ += bytes;
  screen_so_far_ += bytes;
}

void PosixTerminal::start_screen() {
  screen_so_far_.clear();
}

void PosixTerminal::flush() {
  std::string_view bytes = pending_output_;
  std::string request;  // made only while it is shown
  if (too_small_) {
    if (!request_shown_) request = size_request();
    bytes = request;
    request_shown_ = true;
  }
  const bool written = terminal_restore::write_to_terminal(output_fd_, bytes);
  pending_output_.clear();
  if (!written) {
    throw std::system_error(errno, std::generic_category(), "cannot write to the terminal");
  }
}

void PosixTerminal::draw_again_if_needed() {
  const bool continued = terminal_restore::take_continued();
  if (continued && terminal_restore::take_again(single_key_mode)) {
    terminal_restore::write_to_terminal(output_fd_, title_);
  }
  const bool resized = terminal_restore::take_resized();
  if (!resized && !continued) return;
  if (resized) too_small_ = window_too_small();
  request_shown_ = false;
  // Draw the screen again as it was: a screen is only ever cleared and written from the top.
  pending_output_ = screen_so_far_;
  flush();
}

bool PosixTerminal::fill(std::optional<std::chrono::milliseconds> limit) {
  pollfd waiting{input_fd_, POLLIN, 0};
  timespec timeout{};
  if (limit) {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(*limit);
    timeout.tv_sec = static_cast<time_t>(seconds.count());
    timeout.tv_nsec = static_cast<long>(std::chrono::nanoseconds(*limit - seconds).count());
  }
  const int ready = ::ppoll(&waiting, 1, limit ? &timeout : nullptr, &wait_mask_);
  if (ready < 0) {
    if (errno == EINTR) return true;
    throw std::system_error(errno, std::generic_category(), "cannot wait for a key");
  }
  if (ready == 0) {
    keys_.expire();
    return true;
  }
  if ((waiting.revents & POLLNVAL) != 0) return false;
  char buffer[256];
  const ssize_t n = ::read(input_fd_, buffer, sizeof buffer);
  if (n > 0) {
    keys_.feed({buffer, static_cast<size_t>(n)});
    return true;
  }
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return true;
  if (n == 0 || errno == EIO) return false;  // end of file, or the terminal hung up
  throw std::system_error(errno, std::generic_category(), "cannot read a key");
}

Key PosixTerminal::wait_key() {
  for (;;) {
    Key key = wait_any_key();
    if (!too_small_) return key;  // the player cannot see what it would answer
    if (leaves_size_request(key)) {
      // The shell's prompt starts on a line of its own, below the request.
      pending_output_.clear();
      terminal_restore::write_all(output_fd_, ansi::new_line);
      throw LeftAtSizeRequest();
    }
  }
}

Key PosixTerminal::wait_any_key() {
  return keys_.wait(
      [this] {
        flush();
        draw_again_if_needed();
      },
      [this] {
        // A begun sequence waits only the Escape timeout for its rest; otherwise no limit.
        return fill(keys_.escape_pending()
                        ? std::optional<std::chrono::milliseconds>(KeyDecoder::escape_timeout)
                        : std::nullopt);
      });
}

}  // namespace hw
