// Bytes from outside the program (a folder's name, a value read from a file) made safe to write
// to a terminal: they can neither move the cursor nor send the terminal a command.
#pragma once

#include <string>
#include <string_view>

namespace hw::text {

// Whether a backslash is shown as it is: a Windows path's separator, where no name can hold one.
enum class Backslash { escaped, kept };

// The printable characters of valid UTF-8 as they are; every other byte as an escape that reads
// back: "\t", "\n", "\r", "\\" and "\x1b" (two lower-case hex digits). C0 and C1 controls and
// DEL are escaped, and so is each byte of a sequence that is not UTF-8 (a lone continuation
// byte, a lead byte without its continuations, an overlong form, a surrogate, a code point past
// U+10FFFF). The result is valid UTF-8 without a control character.
std::string printable(std::string_view bytes, Backslash backslash = Backslash::escaped);

// A path as printable shows it: a backslash escaped in a POSIX path (one that starts with '/'),
// where it is a byte of a name, and kept in any other, as a Windows path or an argument typed.
std::string printable_path(std::string_view path);

}  // namespace hw::text
