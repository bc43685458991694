// The POSIX calls the file layer's files share: each retried when a signal interrupts it, and a
// refusal in the system's words.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

#include "missions/file_result.hpp"
#include "missions/open_file.hpp"

namespace hw::posix {

SystemError from_errno(int error);

inline int fd_of(const OpenFile& file) {
  return static_cast<int>(file.handle());
}

// open(2), retried after EINTR; without O_NOATIME where the system refuses it to this user.
int open_file(const std::string& name, int flags, mode_t mode = 0);

// All of `bytes`, in as many writes as it takes.
Status write_all(int fd, std::string_view bytes);

}  // namespace hw::posix
