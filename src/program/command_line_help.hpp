// What the program says about its command line: the usage, --help and --version, all made from
// the command line's table.
#pragma once

#include <string>

#include "program/command_line.hpp"

namespace hw {

// The forms of the command line, one a line after "Usage: ", the same as the manual's SYNOPSIS.
std::string usage_text();
std::string help_text();
std::string version_text();
// The message and where to find more, one line each; for standard error.
std::string usage_error_text(const UsageError& error);

}  // namespace hw
