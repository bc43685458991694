// Arguments of the command line as messages show them.
#pragma once

#include <string>
#include <string_view>

namespace hw {

// An argument in quotes for a message, with control characters and bytes that are not UTF-8
// escaped ("\x1b"), so an argument can never send sequences to the terminal. Everything else,
// backslashes too, is shown as the player wrote it: a Windows path reads as it was typed.
std::string quoted(std::string_view argument);

}  // namespace hw
