#include "terminal/terminal_restore_posix.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <iterator>

#include "terminal/ansi.hpp"

namespace hw::terminal_restore {
namespace {

// Every signal whose default action ends the program. The faults among them (SEGV, BUS, FPE, ILL)
// come back at once when the handler returns with the default action in place, so they too end
// the program by their signal.
constexpr int ending_signals[] = {SIGINT,  SIGTERM,   SIGHUP,  SIGQUIT, SIGPIPE, SIGUSR1, SIGUSR2,
                                  SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ, SIGSYS,  SIGTRAP,
                                  SIGABRT, SIGBUS,    SIGFPE,  SIGILL,  SIGSEGV};

enum class Change : unsigned char {
  restoring_sequence,  // `number` is the output written to; `back` is ansi::restore
  terminal_mode,       // `number` is the keyboard; `settings` as found
  signal_action,       // `number` is the signal; `action` as found
  resize_blocked,      // SIGWINCH was let in before
  sequence,            // `number` is the output; `back` gives back what was written there
};

// One change. Plain data, written with every signal held and read by the handlers only with
// async-signal-safe calls.
struct Entry {
  Change change = Change::restoring_sequence;
  int number = 0;
  termios settings{};
  struct sigaction action {};
  std::string_view back;          // static bytes
  volatile sig_atomic_t due = 0;  // made and not given back since
};

// Every ending signal, Ctrl-Z, continue and resize, and the terminal's own four.
constexpr int capacity = 32;
static_assert(capacity >= static_cast<int>(std::size(ending_signals)) + 3 + 4);

struct RestoreList {
  Entry entries[capacity];
  volatile sig_atomic_t count = 0;
  volatile sig_atomic_t continued = 0;    // stopped and continued: take the mode up again
  volatile sig_atomic_t resized = 0;      // the terminal changed size: draw the screen again
  volatile sig_atomic_t writing_to = -1;  // the output a write is under way to, or -1
};
RestoreList list;

// Holds every signal back while the list or the saved settings change hands; the mask it puts
// back at its end can be changed meanwhile.
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t all;
    sigfillset(&all);
    sigprocmask(SIG_BLOCK, &all, &after_);
  }
  ~SignalsHeld() { sigprocmask(SIG_SETMASK, &after_, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

  bool blocked_after(int sig) const { return sigismember(&after_, sig) == 1; }
  void block_after(int sig) { sigaddset(&after_, sig); }
  void let_in_after(int sig) { sigdelset(&after_, sig); }

 private:
  sigset_t after_{};
};

// A new entry, due; none when the list is full, and then the change must not be made.
Entry* push(Change change, int number) {
  if (list.count == capacity) return nullptr;
  Entry& entry = list.entries[list.count];
  entry.change = change;
  entry.number = number;
  entry.due = 1;
  list.count = list.count + 1;
  return &entry;
}

void pop() {
  list.count = list.count - 1;
}

enum class Reach { terminal, everything };

void give_back_one(Entry& entry, SignalsHeld* held) {
  switch (entry.change) {
    case Change::restoring_sequence:
    case Change::sequence:
      write_all(entry.number, entry.back);
      break;
    case Change::terminal_mode:
      tcsetattr(entry.number, TCSANOW, &entry.settings);
      break;
    case Change::signal_action:
      sigaction(entry.number, &entry.action, nullptr);
      break;
    case Change::resize_blocked:
      if (held != nullptr) held->let_in_after(SIGWINCH);
      break;
  }
}

// The one way back, newest first. Within Reach::terminal (the handlers' part) only the title,
// the terminal's settings and the restoring sequence, with async-signal-safe calls; the last
// stays due, as after a stop the program writes again. Reach::everything needs `held`, and
// empties the list.
void give_back(Reach reach, SignalsHeld* held) {
  // A handler may cut a write short in a sequence, which would swallow what follows.
  if (list.writing_to >= 0) write_all(list.writing_to, ansi::cancel_sequence);
  for (int i = list.count - 1; i >= 0; --i) {
    Entry& entry = list.entries[i];
    const bool of_terminal =
        entry.change != Change::signal_action && entry.change != Change::resize_blocked;
    if (entry.due == 0 || (reach == Reach::terminal && !of_terminal)) continue;
    give_back_one(entry, held);
    // Only once done: a handler that cuts in meanwhile gives it back too.
    if (reach == Reach::everything || entry.change != Change::restoring_sequence) entry.due = 0;
  }
  if (reach == Reach::everything) list.count = 0;
}

void install(int sig, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  sigaction(sig, &action, nullptr);
}

bool ignored(int sig) {
  struct sigaction current {};
  sigaction(sig, nullptr, &current);
  return current.sa_handler == SIG_IGN;  // as under nohup: leave it so
}

bool replace_action(int sig, void (*handler)(int)) {
  struct sigaction found {};
  sigaction(sig, nullptr, &found);
  Entry* entry = push(Change::signal_action, sig);
  if (entry == nullptr) return false;
  entry->action = found;
  install(sig, handler);
  return true;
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
  give_back(Reach::terminal, nullptr);
  die_by(sig);  // so the shell sees the program ended by the signal
}

void on_stop(int) {
  const int saved_errno = errno;
  give_back(Reach::terminal, nullptr);
  die_by(SIGTSTP);  // stops here; in an orphaned process group the kernel drops it
  install(SIGTSTP, on_stop);
  list.continued = 1;
  errno = saved_errno;
}

void on_continue(int) {
  list.continued = 1;
}

void on_resize(int) {
  list.resized = 1;
}

// Takes the mode `mode_from` makes of the saved settings; the entry stays as it was if not.
bool set_mode(Entry& entry, ModeFrom mode_from) {
  const termios wanted = mode_from(entry.settings);
  const sig_atomic_t was_due = entry.due;
  entry.due = 1;
  // TCSANOW: TCSAFLUSH would throw away keys typed ahead.
  if (tcsetattr(entry.number, TCSANOW, &wanted) == 0) return true;
  entry.due = was_due;
  return false;
}

}  // namespace

bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

bool write_to_terminal(int fd, std::string_view bytes) {
  list.writing_to = fd;
  const bool written = write_all(fd, bytes);
  list.writing_to = -1;
  return written;
}

void restoring_sequence_due(int output_fd) {
  const SignalsHeld held;
  if (Entry* entry = push(Change::restoring_sequence, output_fd)) entry->back = ansi::restore;
}

bool sequence_due(int output_fd, std::string_view back) {
  const SignalsHeld held;
  Entry* entry = push(Change::sequence, output_fd);
  if (entry != nullptr) entry->back = back;
  return entry != nullptr;
}

void catch_ending_signals() {
  const SignalsHeld held;
  for (int sig : ending_signals) {
    if (!ignored(sig)) replace_action(sig, on_ending_signal);
  }
}

bool take_mode(int input_fd, ModeFrom mode_from) {
  const SignalsHeld held;
  termios found{};
  if (tcgetattr(input_fd, &found) != 0) return false;
  Entry* entry = push(Change::terminal_mode, input_fd);
  if (entry == nullptr) return false;
  entry->settings = found;
  if (set_mode(*entry, mode_from)) return true;
  pop();
  return false;
}

void catch_stop_and_continue() {
  const SignalsHeld held;
  if (!ignored(SIGTSTP)) replace_action(SIGTSTP, on_stop);
  replace_action(SIGCONT, on_continue);
}

bool catch_resize() {
  SignalsHeld held;
  if (ignored(SIGWINCH) || !replace_action(SIGWINCH, on_resize)) return false;
  if (!held.blocked_after(SIGWINCH) && push(Change::resize_blocked, SIGWINCH) != nullptr) {
    held.block_after(SIGWINCH);
  }
  return true;
}

bool take_continued() {
  if (list.continued == 0) return false;
  list.continued = 0;
  return true;
}

bool take_resized() {
  if (list.resized == 0) return false;
  list.resized = 0;
  return true;
}

bool take_again(ModeFrom mode_from) {
  const SignalsHeld held;
  bool sequences_again = false;
  for (int i = 0; i < list.count; ++i) {
    Entry& entry = list.entries[i];
    if (entry.change == Change::sequence && entry.due == 0) {
      entry.due = 1;
      sequences_again = true;
    }
    if (entry.change != Change::terminal_mode) continue;
    termios found{};
    if (entry.due == 0) {
      if (tcgetattr(entry.number, &found) != 0) continue;
      entry.settings = found;
    }
    set_mode(entry, mode_from);
  }
  return sequences_again;
}

void give_back_everything() {
  SignalsHeld held;
  give_back(Reach::everything, &held);
}

}  // namespace hw::terminal_restore
