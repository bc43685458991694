#include "program/program_start.hpp"

#include "terminal/terminal_posix.hpp"

namespace hw {

// The arguments are already bytes, and the terminal's handlers are installed by the terminal.
ProgramStart::ProgramStart(int argc, char** argv) {
  open_closed_standard_descriptors();
  if (argc > 1) arguments_.assign(argv + 1, argv + argc);
}

ProgramStart::~ProgramStart() = default;

int ProgramStart::finish(int status) const {
  return status;  // the terminal belongs to the shell that started the program
}

}  // namespace hw
