// The POSIX terminal as its process finds things once the terminal has gone: every signal's
// action, the signal mask and the keyboard's settings as they were before it came, and the
// restoring sequence written once.
#include "terminal/terminal_posix.hpp"

#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "support/pseudo_terminal.hpp"
#include "support/pty_program.hpp"
#include "terminal/ansi.hpp"

namespace hw::test {
namespace {

void marker(int) {}

void set_action(int sig, void (*handler)(int), int flags, int masked) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = flags;
  sigemptyset(&action.sa_mask);
  sigaddset(&action.sa_mask, masked);
  sigaction(sig, &action, nullptr);
}

bool same_set(const sigset_t& a, const sigset_t& b) {
  for (int sig = 1; sig < NSIG; ++sig) {
    if (sigismember(&a, sig) != sigismember(&b, sig)) return false;
  }
  return true;
}

bool same_action(const struct sigaction& a, const struct sigaction& b) {
  return a.sa_handler == b.sa_handler && a.sa_flags == b.sa_flags && same_set(a.sa_mask, b.sa_mask);
}

struct Found {
  struct sigaction actions[NSIG];
  sigset_t mask;
};

Found look() {
  Found found{};
  for (int sig = 1; sig < NSIG; ++sig) sigaction(sig, nullptr, &found.actions[sig]);
  sigprocmask(SIG_BLOCK, nullptr, &found.mask);
  return found;
}

// What differs between two looks, named.
std::string difference(const Found& before, const Found& after) {
  std::string text;
  for (int sig = 1; sig < NSIG; ++sig) {
    if (!same_action(before.actions[sig], after.actions[sig])) {
      text += std::string("the action of ") + strsignal(sig) + "; ";
    }
  }
  if (!same_set(before.mask, after.mask)) text += "the signal mask; ";
  return text;
}

// In a child: actions of every kind the terminal meets, the terminal made and dropped. What it
// failed to put back goes to `report`.
void run_terminal(int slave, int report, bool resize_blocked) {
  for (int sig = 1; sig < NSIG; ++sig) ::signal(sig, SIG_DFL);
  set_action(SIGINT, marker, SA_RESTART, SIGUSR1);  // a handler of the program's own
  ::signal(SIGHUP, SIG_IGN);                        // as under nohup: left alone
  set_action(SIGWINCH, marker, 0, SIGUSR2);
  sigset_t mask;
  sigemptyset(&mask);
  sigaddset(&mask, SIGUSR2);
  if (resize_blocked) sigaddset(&mask, SIGWINCH);
  sigprocmask(SIG_SETMASK, &mask, nullptr);

  const Found before = look();
  std::string text;
  {
    PosixTerminal terminal(slave, slave);
    const Found during = look();
    if (same_action(before.actions[SIGINT], during.actions[SIGINT]) ||
        same_action(before.actions[SIGWINCH], during.actions[SIGWINCH])) {
      text += "no handler was replaced; ";
    }
  }
  text += difference(before, look());
  const ssize_t written = ::write(report, text.data(), text.size());
  ::_exit(written == static_cast<ssize_t>(text.size()) ? 0 : 5);
}

TEST(PosixTerminal, GivesBackTheSignalsTheMaskAndTheSettingsAsFound) {
  for (const bool resize_blocked : {false, true}) {
    SCOPED_TRACE(resize_blocked ? "resize blocked before" : "resize let in before");
    const PseudoTerminal pty;
    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(pty.master);
      ::close(report[0]);
      run_terminal(pty.slave, report[1], resize_blocked);
    }
    ::close(report[1]);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    std::string text(4096, '\0');
    const ssize_t n = ::read(report[0], text.data(), text.size());
    text.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    std::string output(256, '\0');
    const ssize_t got = ::read(pty.master, output.data(), output.size());
    output.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    termios after{};
    tcgetattr(pty.master, &after);
    ::close(report[0]);

    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(text, "");
    EXPECT_EQ(settings_difference(PtyProgram::starting_settings(), after), "");
    EXPECT_EQ(output, ansi::restore);
  }
}

}  // namespace
}  // namespace hw::test
