// The current folder and its mission files on a POSIX system.
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "missions/file_system.hpp"
#include "missions/mission_name.hpp"
#include "missions/system_calls_posix.hpp"

namespace hw {
namespace {

using posix::from_errno;
using posix::open_file;

int mission_flags(OpenFor mode) {
  int flags = (mode == OpenFor::writing ? O_RDWR : O_RDONLY) | O_NOCTTY | O_NONBLOCK | O_CLOEXEC;
#ifdef O_NOATIME
  // Looking at a mission is no use of it worth recording; and the read before a write would
  // otherwise update the access time of a file just written, a journal entry per file.
  flags |= O_NOATIME;
#endif
  return flags;
}

}  // namespace

std::vector<std::string> PlatformFileSystem::folder_names() {
  std::vector<std::string> names;
  int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
#ifdef O_NOATIME
  flags |= O_NOATIME;  // looking for a file is no use of the folder worth recording
#endif
  const int fd = open_file(".", flags);
  if (fd < 0) return names;
  DIR* dir = fdopendir(fd);
  if (dir == nullptr) {
    ::close(fd);
    return names;
  }
  while (const dirent* entry = readdir(dir)) names.emplace_back(entry->d_name);
  closedir(dir);
  return names;
}

Result<OpenFile, OpenRefusal> PlatformFileSystem::open_mission(std::string_view catalogue_name,
                                                               OpenFor mode) {
  const int flags = mission_flags(mode);
  std::string name(catalogue_name);
  int fd = open_file(name, flags);
  if (fd < 0 && errno == ENOENT) {
    // Only when the catalogue's name is absent is the folder read for another spelling; a
    // directory entry holds no path separator.
    const std::vector<std::string> in_folder = folder_names();
    MissionNames found = mission_names_in(catalogue_name, in_folder);
    if (found.matching.empty()) return OpenRefusal{std::move(name), from_errno(ENOENT)};
    name = std::move(found.chosen);
    fd = open_file(name, flags);
  }
  if (fd < 0) return OpenRefusal{std::move(name), from_errno(errno)};
  return OpenFile(fd, std::move(name));
}

std::optional<std::string> PlatformFileSystem::why_not_writable(std::string_view name) {
  // access() asks for the real user, who is the one running the program.
  if (::access(std::string(name).c_str(), W_OK) == 0) return std::nullopt;
  switch (errno) {
    case EROFS:
      return "it is on a read-only file system";
    case EPERM:
      return "it is marked immutable";
    case EACCES:
      return "you have no permission to write it";
    default:
      return std::string(std::strerror(errno));
  }
}

Result<std::string> PlatformFileSystem::current_folder() {
  std::string buffer(256, '\0');
  for (;;) {
    if (::getcwd(buffer.data(), buffer.size()) != nullptr) {
      buffer.resize(std::strlen(buffer.data()));
      return buffer;
    }
    if (errno != ERANGE) return from_errno(errno);
    buffer.resize(buffer.size() * 2);
  }
}

Status PlatformFileSystem::change_folder(std::string_view path) {
  if (::chdir(std::string(path).c_str()) != 0) return from_errno(errno);
  return Status::done();
}

}  // namespace hw
