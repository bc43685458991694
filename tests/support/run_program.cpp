/*
 * Spawns a program with its standard streams redirected, gives it the optional input, and gathers
 * its output and errors until both streams end or the time is up. Input goes in before any reading
 * starts, so it has to fit in the pipe. The parent drops its copies of the child's pipe ends
 * straight after the spawn, because a stream ends only when its last writer has closed it. The
 * exit status is collected last, after a kill if the limit was passed.
 */
#include "support/run_program.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <system_error>

extern char** environ;

namespace hw::test {
namespace {

class Pipe {
 public:
  Pipe() {
    // Close-on-exec leaves the child only the copies made by dup2. Otherwise it would hold the
    // write end of its own input and wait for an end that cannot come.
    if (::pipe2(fds_, O_CLOEXEC) != 0) throw std::system_error(errno, std::generic_category());
  }
  ~Pipe() {
    close_read();
    close_write();
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;
  int read_end() const { return fds_[0]; }
  int write_end() const { return fds_[1]; }
  void close_read() { close_fd(fds_[0]); }
  void close_write() { close_fd(fds_[1]); }

 private:
  static void close_fd(int& fd) {
    // The -1 set below marks an end as closed, so closing it by hand and again in the destructor
    // does not hit a descriptor that has since reused the number.
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
  int fds_[2] = {-1, -1};
};

// Writes all of `bytes` into the pipe, then closes it. A child that has gone already takes
// nothing: the write fails with EPIPE, not with a signal that would end the test.
void give_input(Pipe& pipe, std::string_view bytes) {
  sigset_t pipe_signal, previous;
  sigemptyset(&pipe_signal);
  sigaddset(&pipe_signal, SIGPIPE);
  // Blocked for this thread only: a SIGPIPE from write goes to the thread that wrote, and stays
  // pending here.
  pthread_sigmask(SIG_BLOCK, &pipe_signal, &previous);
  bool broken = false;
  while (!bytes.empty()) {
    const ssize_t n = ::write(pipe.write_end(), bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      broken = errno == EPIPE;
      break;
    }
    // A write may take only a part: if 4 of 10 bytes went, the last 6 are tried next.
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  if (broken) {
    // A zero timeout does not wait. This has to come before the old mask returns, which would
    // deliver the pending signal.
    const timespec now{0, 0};
    sigtimedwait(&pipe_signal, nullptr, &now);  // the pending SIGPIPE is taken, not delivered
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  pipe.close_write();
}

}  // namespace

ProgramResult run_program(const std::string& program, const std::vector<std::string>& arguments,
                          std::chrono::milliseconds limit, std::optional<std::string_view> input) {
  Pipe in, out, err;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (input) {
    posix_spawn_file_actions_adddup2(&actions, in.read_end(), STDIN_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  }
  posix_spawn_file_actions_adddup2(&actions, out.write_end(), STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, err.write_end(), STDERR_FILENO);

  std::vector<std::string> words{program};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // The pointers go into the strings of `words`, so that vector must be complete before the first
  // one is taken.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawn returns its error number instead of setting errno.
  if (spawned != 0) throw std::system_error(spawned, std::generic_category(), program);
  out.close_write();
  err.close_write();
  in.close_read();
  // Small enough for the pipe's buffer, so this never waits for the child to read.
  if (input) give_input(in, *input);

  ProgramResult result;
  const auto deadline = std::chrono::steady_clock::now() + limit;
  pollfd fds[2] = {{out.read_end(), POLLIN, 0}, {err.read_end(), POLLIN, 0}};
  std::string* sinks[2] = {&result.out, &result.err};
  bool overran = false;
  while (fds[0].fd >= 0 || fds[1].fd >= 0) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    // Whole milliseconds only: 0.6 ms left is cut to 0 and counts as overrun.
    if (left.count() <= 0) {
      overran = true;
      break;
    }
    if (::poll(fds, 2, static_cast<int>(left.count())) < 0 && errno != EINTR) break;
    for (int i = 0; i < 2; ++i) {
      // Any event leads to a read, since a hang-up can come without POLLIN; poll itself skips a
      // descriptor of -1.
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char buffer[4096];
      const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        sinks[i]->append(buffer, static_cast<std::size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        fds[i].fd = -1;  // the child closed it; Pipe closes the descriptor
      }
    }
  }
  if (overran) ::kill(pid, SIGKILL);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // Tested before the signal, or the SIGKILL sent above would give 128 + 9 = 137.
  if (overran) {
    result.status = -1;
  } else if (WIFEXITED(status)) {
    result.status = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    result.status = 128 + WTERMSIG(status);
  }
  return result;
}

ProgramResult run_hangarwright(const std::vector<std::string>& arguments) {
  return run_program(HANGARWRIGHT_BINARY, arguments);
}

ProgramResult run_hangarwright_with_keys(std::string_view keys) {
  ProgramResult result = run_program(HANGARWRIGHT_BINARY, {}, std::chrono::seconds(60), keys);
  constexpr std::string_view not_shown =
      "hangarwright: standard output is not a terminal: the screens are written to it\n";
  if (result.err.starts_with(not_shown)) result.err.erase(0, not_shown.size());
  return result;
}

}  // namespace hw::test
