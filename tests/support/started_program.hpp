// The built program started in the background with its keys waiting on its input, for tests that
// kill it at a moment of their choosing.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace hw::test {

struct ProgramStart {
  std::vector<std::string> arguments;
  std::string keys;                  // all typed at once, before it starts
  std::string output = "/dev/null";  // where its standard output goes; standard error is dropped
  std::string state_home;            // XDG_STATE_HOME; the test's own when empty
  std::string folder;                // where it starts; the test's current folder when empty
};

// Its process id, for waitpid or kill.
pid_t start_program(const ProgramStart& start);

}  // namespace hw::test
