// Arguments of the command line as messages show them.
#pragma once

#include <string>
#include <string_view>

namespace hw {

// An argument in quotes for a message, made printable as a path is (text::printable_path), so an
// argument can never send sequences to the terminal. Everything else is shown as the player wrote
// it, backslashes too outside a POSIX path: a Windows path reads as it was typed.
std::string quoted(std::string_view argument);

}  // namespace hw
