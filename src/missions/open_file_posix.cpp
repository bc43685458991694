// What is done with an open file on a POSIX system: one call for each step.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "missions/file_system.hpp"
#include "missions/system_calls_posix.hpp"

namespace hw {

using posix::fd_of;
using posix::from_errno;

// Nothing waits for a mission file's writes here: the signal handlers end the process.
void WriteLock::release() {
  held_ = false;
}

void OpenFile::close_handle(std::intptr_t handle) {
  ::close(static_cast<int>(handle));
}

Result<FileFacts> PlatformFileSystem::examine(const OpenFile& file) {
  struct stat info {};
  if (::fstat(fd_of(file), &info) != 0) return from_errno(errno);
  return FileFacts{S_ISREG(info.st_mode), static_cast<std::int64_t>(info.st_size)};
}

Status PlatformFileSystem::read_at(const OpenFile& file, std::int64_t offset,
                                   std::span<std::uint8_t> bytes) {
  ssize_t n = -1;
  do {
    n = ::pread(fd_of(file), bytes.data(), bytes.size(), static_cast<off_t>(offset));
  } while (n < 0 && errno == EINTR);
  if (n < 0) return from_errno(errno);
  // A regular file gives all it holds in one call; less means it ends before (it shrank).
  if (static_cast<std::size_t>(n) != bytes.size()) return SystemError{"unexpected end of file"};
  return Status::done();
}

Status PlatformFileSystem::write_at(const OpenFile& file, std::int64_t offset,
                                    std::span<const std::uint8_t> bytes) {
  ssize_t n = -1;
  do {
    n = ::pwrite(fd_of(file), bytes.data(), bytes.size(), static_cast<off_t>(offset));
  } while (n < 0 && errno == EINTR);
  if (n < 0) return from_errno(errno);
  // A few bytes inside a regular file are written whole or not at all; anything else is a fault.
  if (static_cast<std::size_t>(n) != bytes.size()) return from_errno(EIO);
  return Status::done();
}

Status PlatformFileSystem::append(const OpenFile& file, std::string_view bytes) {
  return posix::write_all(fd_of(file), bytes);
}

Status PlatformFileSystem::sync(const OpenFile& file) {
  if (::fsync(fd_of(file)) != 0) return from_errno(errno);
  return Status::done();
}

Status PlatformFileSystem::close(OpenFile& file) {
  const int fd = static_cast<int>(file.release().first);
  // After EINTR the descriptor is gone on Linux; trying again could close another file's.
  if (::close(fd) != 0 && errno != EINTR) return from_errno(errno);
  return Status::done();
}

}  // namespace hw
