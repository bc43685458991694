/*
 * Forks and runs the built binary with all its keys already in a pipe whose write end is closed,
 * so it reads the keys and then the end of input. It returns without waiting, which leaves the
 * child for the caller to reap.
 */
#include "support/started_program.hpp"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <stdexcept>

namespace hw::test {

pid_t start_program(const ProgramStart& start) {
  int input[2];
  if (::pipe(input) != 0) throw std::runtime_error("pipe");
  // The keys are far fewer than a pipe holds, so this never waits for the child.
  if (::write(input[1], start.keys.data(), start.keys.size()) !=
      static_cast<ssize_t>(start.keys.size())) {
    throw std::runtime_error("cannot type the keys");
  }
  ::close(input[1]);
  std::vector<std::string> words = {HANGARWRIGHT_BINARY};
  words.insert(words.end(), start.arguments.begin(), start.arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork");
  if (pid == 0) {
    const int null = ::open("/dev/null", O_WRONLY);
    // Opened before the change of folder, so a relative path is taken from the test's own folder.
    const int out = ::open(start.output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(input[0], 0);
    ::dup2(out, 1);
    ::dup2(null, 2);
    if (!start.state_home.empty()) ::setenv("XDG_STATE_HOME", start.state_home.c_str(), 1);
    // Exit status 126 means the folder could not be entered, 127 that the program could not be
    // run.
    if (!start.folder.empty() && ::chdir(start.folder.c_str()) != 0) ::_exit(126);
    ::execv(HANGARWRIGHT_BINARY, argv.data());
    ::_exit(127);
  }
  ::close(input[0]);
  return pid;
}

}  // namespace hw::test
