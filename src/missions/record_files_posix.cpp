// The change record's files on a POSIX system: its private folder, the file it appends to and
// the trim that replaces it.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "missions/file_system.hpp"
#include "missions/record_location.hpp"
#include "missions/system_calls_posix.hpp"

namespace hw {

using posix::from_errno;
using posix::open_file;

std::optional<std::string> platform::record_folder() {
  // An empty or relative XDG_STATE_HOME is to be ignored, as the base-directory rules say.
  const char* state = std::getenv("XDG_STATE_HOME");
  if (state != nullptr && state[0] == '/') return std::string(state) + "/hangarwright";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return std::string(home) + "/.local/state/hangarwright";
  return std::nullopt;
}

std::string_view platform::record_location() {
  return "$XDG_STATE_HOME/hangarwright/changes.tsv (default ~/.local/state)";
}

std::string platform::join_path(std::string_view folder, std::string_view name) {
  std::string path(folder);
  if (!path.empty() && path.back() != '/') path += '/';
  return path + std::string(name);
}

Status PlatformFileSystem::make_private_folder(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) return Status::done();
    return from_errno(ENOTDIR);
  }
  const std::size_t slash = path.find_last_of('/');
  if (slash != std::string::npos && slash > 0) {
    if (Status parent = make_private_folder(path.substr(0, slash)); !parent.ok()) return parent;
  }
  if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return from_errno(errno);
  return Status::done();
}

Result<OpenFile> PlatformFileSystem::open_for_append(const std::string& path) {
  const int fd = open_file(path, O_WRONLY | O_APPEND | O_CREAT | O_NOCTTY | O_CLOEXEC, 0600);
  if (fd < 0) return from_errno(errno);
  return OpenFile(fd, path);
}

Result<std::string> PlatformFileSystem::read_whole_file(const std::string& path) {
  const int fd = open_file(path, O_RDONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return from_errno(errno);
  const OpenFile file(fd, {});
  std::string contents;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return from_errno(errno);
    if (n == 0) return contents;
    contents.append(buffer, static_cast<std::size_t>(n));
  }
}

Status PlatformFileSystem::replace_file(const std::string& path, std::string_view contents) {
  // A name of this process's own, made afresh: never a file or link left by anyone else.
  const std::string temporary = path + ".new-" + std::to_string(::getpid());
  const int fd =
      open_file(temporary, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600);
  if (fd < 0) return from_errno(errno);
  OpenFile file(fd, temporary);
  Status status = posix::write_all(fd, contents);
  if (status.ok()) status = sync(file);
  if (status.ok()) status = close(file);
  if (status.ok() && ::rename(temporary.c_str(), path.c_str()) != 0) status = from_errno(errno);
  if (!status.ok()) ::unlink(temporary.c_str());
  return status;
}

}  // namespace hw
