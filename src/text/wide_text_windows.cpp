/*
 * Converts text between UTF-8 and UTF-16 through the Windows calls and puts system error codes
 * into words. Each conversion calls twice, first without a buffer to learn the size, then to fill
 * a string of that size. system_reason takes the message as UTF-16 and hands it to narrow.
 */
#include "text/wide_text_windows.hpp"

#include <windows.h>

#include <climits>

namespace hw::text {

std::wstring widen(std::string_view utf8) {
  // The call takes its length as an int, and a length of 0 is an error to it.
  if (utf8.empty() || utf8.size() > INT_MAX) return {};
  const int size = static_cast<int>(utf8.size());
  const int needed = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(needed), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), needed);
  return wide;
}

std::string narrow(std::wstring_view utf16) {
  if (utf16.empty() || utf16.size() > INT_MAX) return {};
  const int size = static_cast<int>(utf16.size());
  const int needed =
      WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(needed), '\0');
  WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, utf8.data(), needed, nullptr, nullptr);
  return utf8;
}

std::string system_reason(unsigned long error) {
  wchar_t* text = nullptr;
  // The system allocates the buffer and stores its address in text, hence the cast and the
  // LocalFree once the words are copied.
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  if (length == 0 || text == nullptr) return "system error " + std::to_string(error);
  // "Access is denied.\r\n": the sentence, full stop and all, on the one line of a message.
  std::wstring words(text, length);
  LocalFree(text);
  for (wchar_t& c : words) {
    if (c == L'\r' || c == L'\n') c = L' ';
  }
  // When only spaces are left, npos + 1 wraps to 0 and everything is erased, which leads to the
  // numbered fallback.
  words.erase(words.find_last_not_of(L' ') + 1);
  std::string reason = narrow(words);
  return reason.empty() ? "system error " + std::to_string(error) : reason;
}

}  // namespace hw::text
