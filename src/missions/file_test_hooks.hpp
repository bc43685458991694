// A seam inside the file layer for tests of faults and interruptions. Compiled in only where
// HANGARWRIGHT_TEST_HOOKS is defined (the test build); in the program it costs nothing.
#pragma once

#include <string_view>

#ifdef HANGARWRIGHT_TEST_HOOKS
#include <functional>
#endif

namespace hw::test_hooks {

enum class FileStep { open, read, write, close };

#ifdef HANGARWRIGHT_TEST_HOOKS
// Called before each step of an operation on a mission file. Returns 0 to let the step run, or
// an errno value to make it fail as the system would. It may also raise a signal.
extern std::function<int(FileStep step, std::string_view file_name)> before_file_step;

inline int hooked(FileStep step, std::string_view file_name) {
  return before_file_step ? before_file_step(step, file_name) : 0;
}
#else
constexpr int hooked(FileStep, std::string_view) {
  return 0;
}
#endif

}  // namespace hw::test_hooks
