/*
 * Runs a function in a forked child and collects its message through a pipe and its exit status
 * through `waitpid`. The end of the pipe tells the parent that the child is done; at the time
 * limit the parent kills it instead. Root is given up from inside such a child, since the change
 * would otherwise last for the whole test process.
 */
#include "support/child_process.hpp"

#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

namespace hw::test {

ChildResult run_in_child(const std::function<int(std::string& message)>& body,
                         std::chrono::milliseconds limit) {
  int fds[2];
  if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    close(fds[0]);
    std::string message;
    // This stays the exit status when the body throws.
    int code = 1;
    try {
      code = body(message);
    } catch (const std::exception& error) {
      message = std::string("uncaught: ") + error.what();
    }
    const char* p = message.data();
    std::size_t left = message.size();
    while (left > 0) {
      const ssize_t n = write(fds[1], p, left);
      if (n <= 0) break;
      p += n;
      left -= static_cast<std::size_t>(n);
    }
    _exit(code);  // no test teardown in the child
  }
  // The parent must close its own copy of the writing end, or `read` would never report the end of
  // the pipe.
  close(fds[1]);
  ChildResult result;
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd pfd{fds[0], POLLIN, 0};
    if (poll(&pfd, 1, static_cast<int>(left.count())) <= 0) continue;
    char buffer[512];
    const ssize_t n = read(fds[0], buffer, sizeof buffer);
    if (n <= 0) {
      result.finished = true;  // the child closed its end: it has ended
      break;
    }
    result.message.append(buffer, static_cast<std::size_t>(n));
  }
  close(fds[0]);
  if (!result.finished) kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  if (result.finished && WIFEXITED(status)) result.exit_code = WEXITSTATUS(status);
  // A child ended by a signal closes the pipe too, so `finished` has to be taken back here.
  if (!WIFEXITED(status)) result.finished = false;
  return result;
}

bool drop_root() {
  if (geteuid() != 0) return true;
  // The groups go first and the user last, because after `setuid` the process may no longer change
  // its groups.
  const gid_t no_groups[1] = {static_cast<gid_t>(nobody)};
  return setgroups(1, no_groups) == 0 && setgid(static_cast<gid_t>(nobody)) == 0 &&
         setuid(static_cast<uid_t>(nobody)) == 0 && geteuid() != 0;
}

}  // namespace hw::test
