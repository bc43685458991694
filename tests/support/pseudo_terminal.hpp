// A pseudo-terminal of 80x25 in PtyProgram's starting settings, for a test that runs the terminal
// code in a child on the slave side and reads the master side without blocking.
#pragma once

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <stdexcept>

#include "support/pty_program.hpp"

namespace hw::test {

struct PseudoTerminal {
  PseudoTerminal() {
    termios start = PtyProgram::starting_settings();
    winsize size{25, 80, 0, 0};
    if (::openpty(&master, &slave, nullptr, &start, &size) != 0) {
      throw std::runtime_error("openpty failed");
    }
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
  }
  ~PseudoTerminal() {
    ::close(slave);
    ::close(master);
  }
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  int master = -1;
  int slave = -1;
};

}  // namespace hw::test
