// A real fault of the process (not a signal sent to it) while the terminal is in single-key mode:
// the handler gives the terminal back and the process still ends by that fault's signal, the way
// a shell expects, rather than looping on the faulting instruction or exiting normally.
#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "support/pseudo_terminal.hpp"
#include "support/pty_program.hpp"
#include "terminal/ansi.hpp"
#include "terminal/terminal_posix.hpp"

namespace hw::test {
namespace {

void write_to_read_only_page() {
  void* page = mmap(nullptr, 4096, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (page == MAP_FAILED) _exit(5);
  *static_cast<volatile char*>(page) = 1;
}

void read_past_the_end_of_a_mapped_file() {
  const int fd = memfd_create("empty", 0);
  void* page = mmap(nullptr, 4096, PROT_READ, MAP_SHARED, fd, 0);
  if (fd < 0 || page == MAP_FAILED) _exit(5);
  static_cast<void>(*static_cast<volatile char*>(page));
}

void illegal_instruction() {
  __builtin_trap();
}

void divide_by_zero() {
#if defined(__x86_64__)
  asm volatile("xorl %%ecx, %%ecx\n\tdivl %%ecx" ::: "eax", "ecx", "edx", "cc");
#endif
}

struct Fault {
  const char* name;
  int sig;
  void (*cause)();
};

const Fault faults[] = {
    {"write to a read-only page", SIGSEGV, write_to_read_only_page},
    {"read past the end of a mapped file", SIGBUS, read_past_the_end_of_a_mapped_file},
    {"illegal instruction", SIGILL, illegal_instruction},
#if defined(__x86_64__)
    {"division by zero", SIGFPE, divide_by_zero},
#endif
    {"abort()", SIGABRT, std::abort},
};

// Reads everything the terminal holds from its slave side.
std::string drain(int master) {
  std::string out;
  char buffer[512];
  for (;;) {
    const ssize_t n = ::read(master, buffer, sizeof buffer);
    if (n > 0) {
      out.append(buffer, static_cast<std::size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      return out;
    }
  }
}

TEST(TerminalFaults, AFaultGivesTheTerminalBackAndEndsByItsSignal) {
  for (const Fault& fault : faults) {
    SCOPED_TRACE(fault.name);
    const PseudoTerminal pty;
    const int master = pty.master;
    const int slave = pty.slave;
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      for (int sig = 1; sig < NSIG; ++sig) ::signal(sig, SIG_DFL);
      sigset_t none;
      sigemptyset(&none);
      sigprocmask(SIG_SETMASK, &none, nullptr);
      const rlimit no_core{0, 0};
      setrlimit(RLIMIT_CORE, &no_core);
      ::close(master);
      PosixTerminal terminal(slave, slave);
      termios now{};
      if (tcgetattr(slave, &now) != 0 || (now.c_lflag & ICANON) != 0) _exit(3);  // no mode taken
      fault.cause();
      _exit(4);  // the fault did not end the process
    }
    // A handler that returned into its fault again and again would never end.
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (waitpid(pid, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        ::kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        ADD_FAILURE() << "still running after the fault";
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const std::string output = drain(master);
    termios after{};
    tcgetattr(master, &after);

    ASSERT_TRUE(WIFSIGNALED(status)) << "exited with " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), fault.sig) << strsignal(WTERMSIG(status));
    EXPECT_EQ(settings_difference(PtyProgram::starting_settings(), after), "");
    EXPECT_EQ(output, ansi::restore);
  }
}

}  // namespace
}  // namespace hw::test
