#include "terminal/terminal_posix.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "terminal/ansi.hpp"

namespace hw {
namespace {

// What a signal handler needs to give the terminal back. Plain data, written before the
// handlers are installed and read only with async-signal-safe calls.
struct EmergencyState {
  int input_fd = 0;
  int output_fd = 1;
  termios original{};
  volatile sig_atomic_t mode_taken = 0;  // the keyboard is in single-key mode
  volatile sig_atomic_t continued = 0;   // stopped and continued: take the mode up again
  volatile sig_atomic_t resized = 0;     // the terminal changed size: draw the screen again
};
EmergencyState emergency;

// Every signal whose default action ends the program. The faults among them (SEGV, BUS, FPE, ILL)
// come back at once when the handler returns with the default action in place, so they too end
// the program by their signal.
constexpr int ending_signals[] = {SIGINT,  SIGTERM,   SIGHUP,  SIGQUIT, SIGPIPE, SIGUSR1, SIGUSR2,
                                  SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ, SIGSYS,  SIGTRAP,
                                  SIGABRT, SIGBUS,    SIGFPE,  SIGILL,  SIGSEGV};

void write_all_raw(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    data += n;
    size -= static_cast<size_t>(n);
  }
}

// Async-signal-safe: termios back, then end any half-written sequence, plain colours, cursor on.
void give_terminal_back() {
  if (emergency.mode_taken) {
    tcsetattr(emergency.input_fd, TCSANOW, &emergency.original);
    emergency.mode_taken = 0;
  }
  write_all_raw(emergency.output_fd, ansi::restore.data(), ansi::restore.size());
}

sigset_t only(int sig) {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  return set;
}

void die_by(int sig) {
  signal(sig, SIG_DFL);
  const sigset_t set = only(sig);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(sig);
}

void on_ending_signal(int sig) {
  give_terminal_back();
  die_by(sig);  // so the shell sees the program ended by the signal
}

void install(int sig, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  sigaction(sig, &action, nullptr);
}

void on_stop(int) {
  const int saved_errno = errno;
  give_terminal_back();
  die_by(SIGTSTP);  // stops here; in an orphaned process group the kernel drops it
  install(SIGTSTP, on_stop);
  emergency.continued = 1;
  errno = saved_errno;
}

void on_continue(int) {
  emergency.continued = 1;
}

void on_resize(int) {
  emergency.resized = 1;
}

bool ignored(int sig) {
  struct sigaction current {};
  sigaction(sig, nullptr, &current);
  return current.sa_handler == SIG_IGN;  // as under nohup: leave it so
}

bool apply_single_key_mode(int fd, termios mode) {
  // No line editing, no echo, no Ctrl-S freeze, Enter stays CR; Ctrl-C, Ctrl-\ and Ctrl-Z keep
  // their signals and output processing stays on.
  mode.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | IEXTEN);
  mode.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL);
  mode.c_cc[VMIN] = 1;
  mode.c_cc[VTIME] = 0;
  // TCSANOW: TCSAFLUSH would throw away keys typed ahead.
  if (tcsetattr(fd, TCSANOW, &mode) != 0) return false;
  emergency.mode_taken = 1;
  return true;
}

// Saves the settings found, to give exactly them back, and takes single-key mode.
bool take_single_key_mode(int fd) {
  termios found{};
  if (tcgetattr(fd, &found) != 0) return false;
  emergency.original = found;
  return apply_single_key_mode(fd, found);
}

// Holds every signal back while the saved settings change hands.
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t all;
    sigfillset(&all);
    sigprocmask(SIG_BLOCK, &all, &previous_);
  }
  ~SignalsHeld() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t previous_{};
};

}  // namespace

void open_closed_standard_descriptors() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // Read-only on every side: input ends at once and output fails, as on the closed descriptor.
    const int null = ::open("/dev/null", O_RDONLY);
    // The lowest free descriptor is `fd`: the ones below it are open by now.
    if (null != fd) {
      static constexpr char message[] = "hangarwright: cannot open /dev/null\n";
      write_all_raw(STDERR_FILENO, message, sizeof message - 1);
      _exit(1);
    }
  }
}

PosixTerminal::PosixTerminal(int input_fd, int output_fd)
    : input_fd_(input_fd), output_fd_(output_fd) {
  emergency.input_fd = input_fd;
  emergency.output_fd = output_fd;
  for (int sig : ending_signals) {
    if (!ignored(sig)) install(sig, on_ending_signal);
  }
  if (isatty(input_fd) && take_single_key_mode(input_fd)) {
    if (!ignored(SIGTSTP)) install(SIGTSTP, on_stop);
    install(SIGCONT, on_continue);
  }
  sigprocmask(SIG_BLOCK, nullptr, &wait_mask_);
  if (isatty(output_fd) && !ignored(SIGWINCH)) {
    // A resize is taken only while waiting for a key, so it can never slip in between the look
    // at the flag and the wait, and leave the screen undrawn until the next key.
    unblock_resize_at_end_ = sigismember(&wait_mask_, SIGWINCH) == 0;
    sigdelset(&wait_mask_, SIGWINCH);
    install(SIGWINCH, on_resize);
    const sigset_t resize = only(SIGWINCH);
    sigprocmask(SIG_BLOCK, &resize, nullptr);
  }
}

PosixTerminal::~PosixTerminal() {
  restore();
  if (unblock_resize_at_end_) {
    const sigset_t resize = only(SIGWINCH);
    sigprocmask(SIG_UNBLOCK, &resize, nullptr);
  }
}

void PosixTerminal::restore() {
  if (restored_) return;
  restored_ = true;
  try {
    flush();
  } catch (const std::system_error&) {
    // The terminal is gone; there is nothing left to show the user.
  }
  const SignalsHeld held;
  give_terminal_back();
}

void PosixTerminal::write(std::string_view bytes) {
  pending_output_ += bytes;
  screen_so_far_ += bytes;
}

void PosixTerminal::start_screen() {
  screen_so_far_.clear();
}

void PosixTerminal::flush() {
  std::string_view rest = pending_output_;
  while (!rest.empty()) {
    const ssize_t n = ::write(output_fd_, rest.data(), rest.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      pending_output_.clear();
      throw std::system_error(errno, std::generic_category(), "cannot write to the terminal");
    }
    rest.remove_prefix(static_cast<size_t>(n));
  }
  pending_output_.clear();
}

void PosixTerminal::draw_again_if_needed() {
  const bool continued = emergency.continued != 0;
  if (continued) resume();
  if (!continued && !emergency.resized) return;
  emergency.resized = 0;
  // Draw the screen again as it was: a screen is only ever cleared and written from the top.
  pending_output_ = screen_so_far_;
  flush();
}

void PosixTerminal::resume() {
  emergency.continued = 0;
  {
    const SignalsHeld held;  // a handler must never see the saved settings half copied
    // After Ctrl-Z the settings were given back: the shell may have changed them since, so save
    // them afresh. After a stop that ran no handler (SIGSTOP) the mode may have been changed
    // under the program: take it again from the settings saved at the start.
    if (emergency.mode_taken) {
      apply_single_key_mode(input_fd_, emergency.original);
    } else {
      take_single_key_mode(input_fd_);
    }
  }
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
