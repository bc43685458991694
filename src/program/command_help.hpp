// The help of one command: "hangarwright help set" and "hangarwright set --help".
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace hw {

// The usage of the command named `word`, what it does, what it takes and the options that go
// with it; none when no command is named so.
std::optional<std::string> command_help_text(std::string_view word);

// "list, undo, redo, ...": every command word, for messages.
std::string command_words_text();

}  // namespace hw
