// What the program wrote to the screen as plain text, for checks a terminal grid cannot make:
// a blank at the end of a line looks the same as no blank at all.
#pragma once

#include <string>
#include <string_view>

namespace hw::test {

// The text written since the last clear of the screen, with escape sequences removed and each
// "\r\n" as "\n".
std::string screen_transcript(std::string_view output);

}  // namespace hw::test
