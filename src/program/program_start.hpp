// What the program needs of its system before anything else, for the whole of its run: its
// arguments in UTF-8, and on Windows a console that shows UTF-8 and a handler that gives the
// console back however the run ends.
#pragma once

#include <string>
#include <vector>

namespace hw {

class ProgramStart {
 public:
  ProgramStart(int argc, char** argv);
  ~ProgramStart();
  ProgramStart(const ProgramStart&) = delete;
  ProgramStart& operator=(const ProgramStart&) = delete;

  // The arguments after the program's name.
  const std::vector<std::string>& arguments() const { return arguments_; }
  // The program ends with `status`. On Windows, a console opened for the program alone (it was
  // started by a double-click) closes with it: after a failure it first waits for a key, so the
  // message can be read.
  int finish(int status) const;

 private:
  std::vector<std::string> arguments_;
};

}  // namespace hw
