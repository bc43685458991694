// Running a piece of a test in a child process: to bound an operation that might block, or to
// give up root so that file permissions apply.
#pragma once

#include <chrono>
#include <functional>
#include <string>

namespace hw::test {

struct ChildResult {
  bool finished = false;  // false when it was killed at the time limit
  int exit_code = -1;
  std::string message;  // what the body put in its `message`
};

// Runs `body` in a forked child and waits at most `limit` for it. The body's return value is the
// child's exit status.
ChildResult run_in_child(const std::function<int(std::string& message)>& body,
                         std::chrono::milliseconds limit = std::chrono::seconds(5));

// The exit status of a child that could not give up root.
inline constexpr int cannot_drop_root = 77;
// The user and group a child runs as after dropping root.
inline constexpr unsigned nobody = 65534;

// In a child: when running as root, become `nobody` for good, so that a file's mode bits bind.
// False when that failed. Does nothing for another user.
bool drop_root();

}  // namespace hw::test
