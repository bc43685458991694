// The POSIX terminal as its process finds things once the terminal has gone: every signal's
// action, the signal mask and the keyboard's settings as they were before it came, and the
// restoring sequence written once, ending a sequence first only where a signal cut one short.
#include "terminal/terminal_posix.hpp"

#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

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

// What the child is doing: the number of the system call it waits in ("1" is write on x86-64).
std::string system_call_of(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/syscall");
  std::string number;
  in >> number;
  return number;
}

// A signal that ends the program while a screen is still being written: the terminal may have a
// sequence half-read, so CAN comes first, once, then the restoring sequence.
TEST(PosixTerminal, ASignalInTheMiddleOfAWriteEndsTheSequenceFirst) {
  const PseudoTerminal pty;
  std::string screen;
  while (screen.size() < 200000) screen += "\x1b[0;97;40mWarning";
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::close(pty.master);
    PosixTerminal terminal(pty.slave, pty.slave);
    terminal.write(screen);
    terminal.wait_key();  // the write fills the terminal and waits there
    _exit(3);
  }
  // Nobody reads the terminal yet: the write waits once it has filled it.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (system_call_of(pid) != "1" && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(system_call_of(pid), "1") << "not waiting in a write";
  ::kill(pid, SIGTERM);
  std::string output;
  int status = 0;
  for (bool ended = false; !ended;) {
    char buffer[4096];
    const ssize_t n = ::read(pty.master, buffer, sizeof buffer);
    if (n > 0) output.append(buffer, static_cast<std::size_t>(n));
    if (n <= 0) {
      ended = waitpid(pid, &status, WNOHANG) == pid;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  for (char buffer[4096];;) {  // what came after the last look
    const ssize_t n = ::read(pty.master, buffer, sizeof buffer);
    if (n <= 0) break;
    output.append(buffer, static_cast<std::size_t>(n));
  }
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
  const std::string ending = std::string(ansi::cancel_sequence) + std::string(ansi::restore);
  ASSERT_GE(output.size(), ending.size());
  EXPECT_EQ(output.substr(output.size() - ending.size()), ending);
  const std::string written = output.substr(0, output.size() - ending.size());
  EXPECT_LT(written.size(), screen.size());
  EXPECT_EQ(screen.substr(0, written.size()), written);
}

}  // namespace
}  // namespace hw::test
