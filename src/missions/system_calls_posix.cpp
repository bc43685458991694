#include "missions/system_calls_posix.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace hw::posix {

SystemError from_errno(int error) {
  return {std::strerror(error), error == ENOENT};
}

int open_file(const std::string& name, int flags, mode_t mode) {
  int fd = -1;
  do {
    fd = ::open(name.c_str(), flags, mode);
  } while (fd < 0 && errno == EINTR);
#ifdef O_NOATIME
  // Only the file's owner may keep the access time as it is; anyone else reads without that.
  if (fd < 0 && errno == EPERM && (flags & O_NOATIME) != 0) {
    return open_file(name, flags & ~O_NOATIME, mode);
  }
#endif
  return fd;
}

Status write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return from_errno(errno);
    if (n == 0) return from_errno(EIO);
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return Status::done();
}

}  // namespace hw::posix
