#include "support/pty_program.hpp"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace hw::test {
namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

[[noreturn]] void fail_errno(const std::string& what) {
  throw std::system_error(errno, std::generic_category(), what);
}

std::string read_proc(pid_t pid, const char* file) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/" + file);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

Ending ending_from(int status) {
  if (WIFSIGNALED(status)) return Ending{-1, WTERMSIG(status)};
  return Ending{WEXITSTATUS(status), 0};
}

[[noreturn]] void exec_program(const PtyOptions& options) {
  const std::string program = options.program.empty() ? HANGARWRIGHT_BINARY : options.program;
  std::vector<std::string> words{options.program.empty() ? "hangarwright" : program};
  words.insert(words.end(), options.arguments.begin(), options.arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  execv(program.c_str(), argv.data());
  _exit(127);
}

// After fork, in the child: only what a shell would do before starting a job.
[[noreturn]] void start_program(const char* directory, const PtyOptions& options, int keys_in,
                                int job_pid_out) {
  // Dispositions and the mask the test runner may have changed go back to the defaults.
  for (int sig = 1; sig < NSIG; ++sig) ::signal(sig, SIG_DFL);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  if (options.ignore_hangup) ::signal(SIGHUP, SIG_IGN);
  const rlimit no_core{0, 0};  // Ctrl-\ leaves no core file behind
  setrlimit(RLIMIT_CORE, &no_core);
  if (keys_in >= 0 && dup2(keys_in, STDIN_FILENO) < 0) _exit(126);
  if (chdir(directory) != 0) _exit(126);
  setenv("TERM", options.term.c_str(), 1);
  if (options.close_standard_error) ::close(STDERR_FILENO);
  if (options.discard_standard_output) {
    const int null = ::open("/dev/null", O_WRONLY);
    if (null < 0 || dup2(null, STDOUT_FILENO) < 0) _exit(126);
    ::close(null);
  }

  if (options.job_control) {
    const pid_t job = fork();
    if (job < 0) _exit(126);
    if (job == 0) {
      // Its own process group, put in the foreground as a shell does for a job.
      setpgid(0, 0);
      ::signal(SIGTTOU, SIG_IGN);
      tcsetpgrp(STDOUT_FILENO, getpid());
      ::signal(SIGTTOU, SIG_DFL);
      exec_program(options);
    }
    // The stand-in shell: tells the test which process is the program, keeps no end of the
    // terminal, and ends as the program did.
    if (::write(job_pid_out, &job, sizeof job) != sizeof job) _exit(126);
    for (int fd = 0; fd <= 2; ++fd) ::close(fd);
    int status = 0;
    while (waitpid(job, &status, 0) < 0) {
      if (errno != EINTR) _exit(126);
    }
    if (WIFSIGNALED(status)) {
      ::signal(WTERMSIG(status), SIG_DFL);
      raise(WTERMSIG(status));
    }
    _exit(WEXITSTATUS(status));
  }
  exec_program(options);
}

// The settings as the kernel keeps them, read back through a pseudo-terminal of their own.
termios as_stored(const termios& wanted) {
  int master = -1;
  int slave = -1;
  termios copy = wanted;
  if (openpty(&master, &slave, nullptr, &copy, nullptr) != 0) fail_errno("openpty");
  termios stored{};
  const int got = tcgetattr(slave, &stored);
  ::close(slave);
  ::close(master);
  if (got != 0) fail_errno("tcgetattr");
  return stored;
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const Ending& ending) {
  if (ending.signal != 0)
    return out << "killed by signal " << ending.signal << " (" << strsignal(ending.signal) << ")";
  return out << "exit status " << ending.exit_status;
}

Ending exited(int status) {
  return Ending{status, 0};
}

Ending killed_by(int sig) {
  return Ending{-1, sig};
}

termios PtyProgram::starting_settings() {
  static const termios stored = [] {
    // A shell's cooked mode with unusual values where the program may take or give back
    // settings: erase and kill keys, VMIN and VTIME (unused in canonical mode), IXANY and a
    // line speed of 19200.
    termios t{};
    t.c_iflag = BRKINT | ICRNL | IXON | IXANY | IMAXBEL | IUTF8;
    t.c_oflag = OPOST | ONLCR;
    t.c_cflag = CS8 | CREAD | HUPCL;
    t.c_lflag = ISIG | ICANON | IEXTEN | ECHO | ECHOE | ECHOK | ECHOCTL | ECHOKE;
    t.c_cc[VINTR] = 0x03;  // Ctrl-C, Ctrl-\ and Ctrl-Z as usual: tests send them
    t.c_cc[VQUIT] = 0x1c;
    t.c_cc[VSUSP] = 0x1a;
    t.c_cc[VERASE] = 0x08;
    t.c_cc[VKILL] = 0x0b;
    t.c_cc[VEOF] = 0x04;
    t.c_cc[VEOL] = 0x01;
    t.c_cc[VEOL2] = 0x02;
    t.c_cc[VSTART] = 0x11;
    t.c_cc[VSTOP] = 0x13;
    t.c_cc[VREPRINT] = 0x12;
    t.c_cc[VWERASE] = 0x17;
    t.c_cc[VLNEXT] = 0x16;
    t.c_cc[VDISCARD] = 0x0f;
    t.c_cc[VMIN] = 5;
    t.c_cc[VTIME] = 7;
    cfsetispeed(&t, B19200);
    cfsetospeed(&t, B19200);
    return as_stored(t);
  }();
  return stored;
}

PtyProgram::PtyProgram(const std::filesystem::path& directory, PtyOptions options) {
  int keys[2] = {-1, -1};
  int job_pid[2] = {-1, -1};
  if (options.keys_through_pipe && pipe2(keys, O_CLOEXEC) != 0) fail_errno("pipe2");
  if (options.job_control && pipe2(job_pid, O_CLOEXEC) != 0) fail_errno("pipe2");
  termios settings = starting_settings();
  winsize size{};
  size.ws_row = options.rows;
  size.ws_col = options.columns;
  const std::string folder = directory.string();

  child_ = forkpty(&master_, nullptr, &settings, &size);
  if (child_ < 0) fail_errno("forkpty");
  if (child_ == 0) start_program(folder.c_str(), options, keys[0], job_pid[1]);

  // Not inherited by programs started later, so closing it is a real hang-up.
  fcntl(master_, F_SETFD, FD_CLOEXEC);
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
  pid_ = child_;
  if (options.keys_through_pipe) {
    ::close(keys[0]);
    keys_pipe_ = keys[1];
  }
  if (options.job_control) {
    ::close(job_pid[1]);
    ssize_t n = 0;
    do {
      n = ::read(job_pid[0], &pid_, sizeof pid_);
    } while (n < 0 && errno == EINTR);
    ::close(job_pid[0]);
    if (n != sizeof pid_) throw std::runtime_error("the stand-in shell did not start the program");
  }
}

PtyProgram::~PtyProgram() {
  if (!ended_) {
    ::kill(pid_, SIGKILL);
    ::kill(child_, SIGKILL);
    int status = 0;
    while (waitpid(child_, &status, 0) < 0 && errno == EINTR) {
    }
  }
  if (keys_pipe_ >= 0) ::close(keys_pipe_);
  if (master_ >= 0) ::close(master_);
}

void PtyProgram::send(std::string_view bytes) {
  // Counted before the write: the program may take the keys and sleep again before we look.
  switches_before_ = usage().voluntary_switches;
  send_untracked(bytes);
}

void PtyProgram::send_untracked(std::string_view bytes) {
  const int fd = keys_pipe_ >= 0 ? keys_pipe_ : master_;
  const ssize_t n = ::write(fd, bytes.data(), bytes.size());
  if (n != static_cast<ssize_t>(bytes.size())) fail_errno("cannot send keys");
}

void PtyProgram::signal(int sig) {
  switches_before_ = usage().voluntary_switches;
  if (::kill(pid_, sig) != 0) fail_errno("kill");
}

void PtyProgram::resize(unsigned short rows, unsigned short columns) {
  switches_before_ = usage().voluntary_switches;
  winsize size{};
  size.ws_row = rows;
  size.ws_col = columns;
  if (::ioctl(master_, TIOCSWINSZ, &size) != 0) fail_errno("TIOCSWINSZ");
}

PtyProgram::Usage PtyProgram::usage() const {
  Usage usage;
  std::istringstream status(read_proc(pid_, "status"));
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("voluntary_ctxt_switches:", 0) == 0) {
      usage.voluntary_switches = std::stol(line.substr(line.find(':') + 1));
    }
  }
  // Fields after the command name, which is in parentheses and may hold blanks: state is the
  // third field of the line, utime and stime the 14th and 15th.
  const std::string stat = read_proc(pid_, "stat");
  const std::size_t close = stat.rfind(')');
  if (close == std::string::npos) return usage;
  std::istringstream fields(stat.substr(close + 2));
  std::vector<std::string> after;
  for (std::string field; fields >> field;) after.push_back(field);
  if (after.size() > 12) {
    usage.state = after[0].empty() ? '?' : after[0][0];
    usage.cpu_ticks = std::stol(after[11]) + std::stol(after[12]);
  }
  return usage;
}

bool PtyProgram::waiting_without_timeout() const {
  // "7 fds nfds 0xffffffff ...": poll() with a timeout of -1; or ppoll() with no time limit.
  std::istringstream line(read_proc(pid_, "syscall"));
  std::string number, first, second, third;
  if (!(line >> number >> first >> second >> third)) return false;
  return (number == "7" && third == "0xffffffff") || (number == "271" && third == "0x0");
}

bool read_terminal_output(int master, milliseconds wait, VtermScreen& screen, std::string& output) {
  pollfd ready{master, POLLIN, 0};
  if (::poll(&ready, 1, static_cast<int>(wait.count())) < 0 && errno != EINTR) fail_errno("poll");
  if ((ready.revents & (POLLIN | POLLHUP | POLLERR)) == 0) return true;
  return drain_terminal_output(master, screen, output);
}

bool drain_terminal_output(int master, VtermScreen& screen, std::string& output) {
  char buffer[4096];
  for (;;) {
    // A read that finds nothing first waits for bytes still on their way through the kernel's
    // terminal buffers, so EAGAIN means everything written so far has been read.
    const ssize_t n = ::read(master, buffer, sizeof buffer);
    if (n > 0) {
      screen.feed({buffer, static_cast<std::size_t>(n)});
      output.append(buffer, static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    return n < 0 && errno == EAGAIN;  // EIO: no writer is left
  }
}

bool PtyProgram::read_output(milliseconds wait) {
  if (master_ < 0) return false;
  return read_terminal_output(master_, wait, screen_, output_);
}

bool PtyProgram::drain_output() {
  if (master_ < 0) return false;
  return drain_terminal_output(master_, screen_, output_);
}

bool PtyProgram::reaped() {
  if (ended_) return true;
  int status = 0;
  const pid_t got = waitpid(child_, &status, WNOHANG);
  if (got == child_) {
    ended_ = true;
    ending_ = ending_from(status);
  }
  return ended_;
}

template <typename Done>
void PtyProgram::wait_for(Done done, const char* what) {
  const auto start = steady_clock::now();
  for (;;) {
    if (done()) return;
    const auto elapsed = steady_clock::now() - start;
    if (elapsed > deadline) throw std::runtime_error(std::string("timed out waiting ") + what);
    // Looks again at once while the program is likely still busy, then at a gentler pace.
    read_output(elapsed < milliseconds(5) ? milliseconds(0) : milliseconds(1));
  }
}

void PtyProgram::wait_idle() {
  wait_for(
      [this] {
        if (reaped()) {
          throw std::runtime_error("the program ended while it was expected to wait for a key");
        }
        return waiting_without_timeout() && usage().voluntary_switches > switches_before_;
      },
      "for the program to wait for a key");
  drain_output();
}

void PtyProgram::wait_stopped() {
  wait_for(
      [this] {
        if (reaped()) throw std::runtime_error("the program ended instead of stopping");
        return usage().state == 'T';
      },
      "for the program to stop");
  drain_output();
}

void PtyProgram::close_input() {
  if (keys_pipe_ >= 0) {
    ::close(keys_pipe_);
    keys_pipe_ = -1;
  } else if (master_ >= 0) {
    ::close(master_);
    master_ = -1;
  }
}

void PtyProgram::wait_output(std::size_t size) {
  wait_for(
      [this, size] {
        if (output_.size() >= size) return true;
        if (reaped()) drain_output();
        if (ended_ && output_.size() < size) {
          throw std::runtime_error("the program ended before writing what was expected");
        }
        return output_.size() >= size;
      },
      "for the program's output");
}

Ending PtyProgram::wait_exit() {
  wait_for([this] { return reaped(); }, "for the program to end");
  drain_output();
  return ending_;
}

termios PtyProgram::settings() const {
  termios now{};
  if (tcgetattr(master_, &now) != 0) fail_errno("tcgetattr");
  return now;
}

void PtyProgram::change_settings(const termios& settings) {
  if (tcsetattr(master_, TCSANOW, &settings) != 0) fail_errno("tcsetattr");
}

std::string settings_difference(const termios& expected, const termios& actual) {
  std::string out;
  auto compare = [&out](const std::string& field, unsigned long want, unsigned long got) {
    if (want == got) return;
    char line[128];
    std::snprintf(line, sizeof line, "%s: expected %#lx, got %#lx\n", field.c_str(), want, got);
    out += line;
  };
  compare("c_iflag", expected.c_iflag, actual.c_iflag);
  compare("c_oflag", expected.c_oflag, actual.c_oflag);
  compare("c_cflag", expected.c_cflag, actual.c_cflag);
  compare("c_lflag", expected.c_lflag, actual.c_lflag);
  compare("c_line", expected.c_line, actual.c_line);
  for (int i = 0; i < NCCS; ++i) {
    compare("c_cc[" + std::to_string(i) + "]", expected.c_cc[i], actual.c_cc[i]);
  }
  compare("input speed", cfgetispeed(&expected), cfgetispeed(&actual));
  compare("output speed", cfgetospeed(&expected), cfgetospeed(&actual));
  return out;
}

}  // namespace hw::test
