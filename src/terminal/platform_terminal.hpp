// The terminal of this system on the program's standard input and output.
#pragma once

#ifdef _WIN32
#include "terminal/terminal_windows.hpp"
#else
#include <unistd.h>

#include "terminal/terminal_posix.hpp"
#endif

namespace hw {

#ifdef _WIN32
using StandardTerminal = WindowsTerminal;
inline WindowsTerminal standard_terminal() {
  return WindowsTerminal();
}
#else
using StandardTerminal = PosixTerminal;
inline PosixTerminal standard_terminal() {
  return PosixTerminal(STDIN_FILENO, STDOUT_FILENO);
}
#endif

}  // namespace hw
