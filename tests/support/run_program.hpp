// Runs a program as a child process, its output captured, for tests of the built binary.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace hw::test {

struct ProgramResult {
  int status = -1;  // the exit status; 128 + the signal when killed by one; -1 when it overran
  std::string out;
  std::string err;
};

// Runs `program` with `arguments` in the current directory. Standard input is /dev/null, so it
// is never a terminal; standard output and error are pipes. Killed once `limit` has passed.
ProgramResult run_program(const std::string& program, const std::vector<std::string>& arguments,
                          std::chrono::milliseconds limit = std::chrono::seconds(60));

// The built hangarwright with `arguments`.
ProgramResult run_hangarwright(const std::vector<std::string>& arguments);

}  // namespace hw::test
