// What the program says about its command line: the usage, --help and --version, all made from
// the command line's table.
#pragma once

#include <string>
#include <string_view>

#include "program/command_line.hpp"

namespace hw {

// The forms of the command line, one a line after "Usage: ", the same as the manual's SYNOPSIS.
std::string usage_text();
// This system's help.
std::string help_text();
// The help on `system`, which keeps its record at `record_location`.
enum class System { posix, windows };
std::string help_text(System system, std::string_view record_location);
std::string version_text();
// The message and where to find more, one line each; for standard error.
std::string usage_error_text(const UsageError& error);

}  // namespace hw
