// Every file access of the program on a POSIX system: the mission files and the change record.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "missions/platform_files.hpp"
#include "text/ascii_case.hpp"

namespace hw::platform {
namespace {

SystemError from_errno(int error) {
  return {std::strerror(error), error == ENOENT};
}

int fd_of(const OpenFile& file) {
  return static_cast<int>(file.handle());
}

int open_file(const std::string& name, int flags, mode_t mode = 0) {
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

int mission_flags(OpenFor mode) {
  int flags = (mode == OpenFor::writing ? O_RDWR : O_RDONLY) | O_NOCTTY | O_NONBLOCK | O_CLOEXEC;
#ifdef O_NOATIME
  // Looking at a mission is no use of it worth recording; and the read before a write would
  // otherwise update the access time of a file just written, a journal entry per file.
  flags |= O_NOATIME;
#endif
  return flags;
}

std::optional<SystemError> write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return from_errno(errno);
    if (n == 0) return from_errno(EIO);
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return std::nullopt;
}

}  // namespace

OpenFile::~OpenFile() {
  if (is_open()) ::close(fd_of(*this));
}

OpenFile::OpenFile(OpenFile&& other) noexcept : handle_(other.handle_) {
  other.handle_ = closed;
}

OpenFile& OpenFile::operator=(OpenFile&& other) noexcept {
  if (this != &other) {
    if (is_open()) ::close(fd_of(*this));
    handle_ = other.handle_;
    other.handle_ = closed;
  }
  return *this;
}

std::optional<SystemError> OpenFile::examine(FileFacts& facts) const {
  struct stat info {};
  if (::fstat(fd_of(*this), &info) != 0) return from_errno(errno);
  facts.regular = S_ISREG(info.st_mode);
  facts.size = static_cast<std::int64_t>(info.st_size);
  return std::nullopt;
}

std::optional<SystemError> OpenFile::read_at(std::int64_t offset,
                                             std::span<std::uint8_t> bytes) const {
  ssize_t n = -1;
  do {
    n = ::pread(fd_of(*this), bytes.data(), bytes.size(), static_cast<off_t>(offset));
  } while (n < 0 && errno == EINTR);
  if (n < 0) return from_errno(errno);
  // A regular file gives all it holds in one call; less means it ends before (it shrank).
  if (static_cast<std::size_t>(n) != bytes.size()) return SystemError{"unexpected end of file"};
  return std::nullopt;
}

std::optional<SystemError> OpenFile::write_at(std::int64_t offset,
                                              std::span<const std::uint8_t> bytes) const {
  ssize_t n = -1;
  do {
    n = ::pwrite(fd_of(*this), bytes.data(), bytes.size(), static_cast<off_t>(offset));
  } while (n < 0 && errno == EINTR);
  if (n < 0) return from_errno(errno);
  // A few bytes inside a regular file are written whole or not at all; anything else is a fault.
  if (static_cast<std::size_t>(n) != bytes.size()) return from_errno(EIO);
  return std::nullopt;
}

std::optional<SystemError> OpenFile::append(std::string_view bytes) const {
  return write_all(fd_of(*this), bytes);
}

std::optional<SystemError> OpenFile::sync() const {
  if (::fsync(fd_of(*this)) != 0) return from_errno(errno);
  return std::nullopt;
}

std::optional<SystemError> OpenFile::close() {
  const int fd = fd_of(*this);
  handle_ = closed;
  // After EINTR the descriptor is gone on Linux; trying again could close another file's.
  if (::close(fd) != 0 && errno != EINTR) return from_errno(errno);
  return std::nullopt;
}

std::vector<std::string> folder_names() {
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

std::optional<SystemError> open_mission(std::string_view catalogue_name, OpenFor mode,
                                        OpenFile& file, std::string& found_name) {
  const int flags = mission_flags(mode);
  found_name = std::string(catalogue_name);
  int fd = open_file(found_name, flags);
  if (fd < 0 && errno == ENOENT) {
    // Mission files copied from other systems are often lower case. The smallest of the names
    // found, so the choice never depends on the folder's order; a directory entry of "." holds
    // no path separator.
    std::optional<std::string> other;
    for (std::string& name : folder_names()) {
      if (text::same_ignoring_case(name, catalogue_name) && (!other || name < *other)) other = name;
    }
    if (!other) return from_errno(ENOENT);
    found_name = *other;
    fd = open_file(found_name, flags);
  }
  if (fd < 0) return from_errno(errno);
  file = OpenFile(fd);
  return std::nullopt;
}

std::optional<std::string> why_not_writable(std::string_view name) {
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

std::optional<SystemError> current_folder(std::string& path) {
  std::string buffer(256, '\0');
  for (;;) {
    if (::getcwd(buffer.data(), buffer.size()) != nullptr) {
      path.assign(buffer.data(), std::strlen(buffer.data()));
      return std::nullopt;
    }
    if (errno != ERANGE) return from_errno(errno);
    buffer.resize(buffer.size() * 2);
  }
}

std::optional<SystemError> change_folder(std::string_view path) {
  if (::chdir(std::string(path).c_str()) != 0) return from_errno(errno);
  return std::nullopt;
}

std::optional<std::string> record_folder() {
  // An empty or relative XDG_STATE_HOME is to be ignored, as the base-directory rules say.
  const char* state = std::getenv("XDG_STATE_HOME");
  if (state != nullptr && state[0] == '/') return std::string(state) + "/hangarwright";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return std::string(home) + "/.local/state/hangarwright";
  return std::nullopt;
}

std::string_view record_location() {
  return "$XDG_STATE_HOME/hangarwright/changes.tsv (default ~/.local/state)";
}

std::optional<SystemError> make_private_folder(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) return std::nullopt;
    return from_errno(ENOTDIR);
  }
  const std::size_t slash = path.find_last_of('/');
  if (slash != std::string::npos && slash > 0) {
    if (auto error = make_private_folder(path.substr(0, slash))) return error;
  }
  if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return from_errno(errno);
  return std::nullopt;
}

std::optional<SystemError> open_for_append(const std::string& path, OpenFile& file) {
  const int fd = open_file(path, O_WRONLY | O_APPEND | O_CREAT | O_NOCTTY | O_CLOEXEC, 0600);
  if (fd < 0) return from_errno(errno);
  file = OpenFile(fd);
  return std::nullopt;
}

std::optional<SystemError> read_whole_file(const std::string& path, std::string& contents) {
  const int fd = open_file(path, O_RDONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return from_errno(errno);
  const OpenFile file(fd);
  contents.clear();
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return from_errno(errno);
    if (n == 0) return std::nullopt;
    contents.append(buffer, static_cast<std::size_t>(n));
  }
}

std::optional<SystemError> replace_file(const std::string& path, std::string_view contents) {
  const std::string temporary = path + ".new";
  const int fd = open_file(temporary, O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY | O_CLOEXEC, 0600);
  if (fd < 0) return from_errno(errno);
  OpenFile file(fd);
  std::optional<SystemError> error = write_all(fd, contents);
  if (!error) error = file.sync();
  if (!error) error = file.close();
  if (!error && ::rename(temporary.c_str(), path.c_str()) != 0) error = from_errno(errno);
  if (error) ::unlink(temporary.c_str());
  return error;
}

std::string join_path(std::string_view folder, std::string_view name) {
  std::string path(folder);
  if (!path.empty() && path.back() != '/') path += '/';
  return path + std::string(name);
}

}  // namespace hw::platform
