/*
 * Takes the expected wording from the running system where the message carries it, so a comparison
 * does not depend on one C library's or one language's text.
 */
#include "support/system_words.hpp"

#ifdef _WIN32
#include <windows.h>

#include "text/wide_text_windows.hpp"
#else
#include <cerrno>
#include <cstring>
#endif

namespace hw::test {

#ifdef _WIN32
std::string missing_reason() {
  return text::system_reason(ERROR_FILE_NOT_FOUND);
}
std::string folder_write_failure() {
  return "cannot write: not a regular file";
}
#else
std::string missing_reason() {
  return std::strerror(ENOENT);
}
std::string folder_write_failure() {
  return std::string("cannot open for writing: ") + std::strerror(EISDIR);
}
#endif

}  // namespace hw::test
