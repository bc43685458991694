// Runs a program as a child process, its output captured, for tests of the built binary.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hw::test {

struct ProgramResult {
  int status = -1;  // the exit status; 128 + the signal when killed by one; -1 when it overran
  std::string out;
  std::string err;
};

// Runs `program` with `arguments` in the current directory. Standard input is /dev/null, or a
// pipe that gives `input` and then ends; it is never a terminal. Standard output and error are
// pipes. Killed once `limit` has passed.
ProgramResult run_program(const std::string& program, const std::vector<std::string>& arguments,
                          std::chrono::milliseconds limit = std::chrono::seconds(60),
                          std::optional<std::string_view> input = std::nullopt);

// The built hangarwright with `arguments`.
ProgramResult run_hangarwright(const std::vector<std::string>& arguments);
// The built hangarwright without arguments, its keys `keys`, then the end of input. Its screens
// go to a pipe, and the line that says so (Options tests it) is taken off the start of `err`, so
// `err` holds what the run itself had to say.
ProgramResult run_hangarwright_with_keys(std::string_view keys);

}  // namespace hw::test
