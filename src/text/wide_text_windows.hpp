// UTF-8, as the program keeps every name and message, to the UTF-16 of the Windows calls and
// back. Invalid UTF-8 becomes U+FFFD rather than being dropped, so a name never changes silently.
#pragma once

#include <string>
#include <string_view>

namespace hw::text {

std::wstring widen(std::string_view utf8);
std::string narrow(std::wstring_view utf16);

// The system's words for an error code, without the line end it puts after them.
std::string system_reason(unsigned long error);

}  // namespace hw::text
