// The change record's files on a POSIX system: its private folder, the file it appends to and
// the trim that replaces it.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <string>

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

namespace {

// Why the record's folder, or the record, may not be used; none when it may. A record kept where
// others can read it tells them what the user played with; one they can write can be turned
// against the user (an undo writes what its lines say).
std::optional<std::string> refusal_of(const struct stat& info, const std::string& path,
                                      bool folder) {
  const char* what = folder ? "folder" : "file";
  if (!folder && !S_ISREG(info.st_mode)) {
    return "it is not a regular file; the record must be a plain file (remove " + path + ")";
  }
  if (info.st_uid != ::geteuid()) {
    return std::string("it belongs to another user; the record's ") + what +
           " must be your own (remove " + path + ", or run chown " + std::to_string(::geteuid()) +
           " " + path + ")";
  }
  // The folder keeps the record from other eyes; a record others may write is refused in any
  // folder.
  if ((info.st_mode & (folder ? 077 : 022)) != 0) {
    return std::string(folder ? "other users may use it" : "other users may write it") +
           ", and the record is private; run chmod " + (folder ? "700 " : "600 ") + path;
  }
  return std::nullopt;
}

// An existing folder of the record: a folder, never a link, the user's own and private.
std::optional<SystemError> folder_refusal(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return from_errno(errno);
  if (S_ISLNK(info.st_mode)) {
    return SystemError{path + " is a symbolic link, which the record never follows (remove it)"};
  }
  if (!S_ISDIR(info.st_mode)) return from_errno(ENOTDIR);
  if (std::optional<std::string> why = refusal_of(info, path, true)) return SystemError{*why};
  return std::nullopt;
}

std::string folder_of(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

// Opens the record without following a link and without waiting on a pipe or a device, then
// checks what it opened: the check is of the file itself, not of a name that may change.
Result<OpenFile> open_record(const std::string& path, int flags) {
  if (std::optional<SystemError> refused = folder_refusal(folder_of(path))) return *refused;
  const int fd = open_file(path, flags | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
  if (fd < 0 && errno == ELOOP) {
    return SystemError{"it is a symbolic link, which the record never follows (remove " + path +
                       ")"};
  }
  if (fd < 0) return from_errno(errno);
  OpenFile file(fd, path);
  struct stat info {};
  if (::fstat(fd, &info) != 0) return from_errno(errno);
  if (std::optional<std::string> why = refusal_of(info, path, false)) return SystemError{*why};
  return file;
}

}  // namespace

Status PlatformFileSystem::make_private_folder(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) == 0) {
    if (std::optional<SystemError> refused = folder_refusal(path)) return *refused;
    return Status::done();
  }
  const std::size_t slash = path.find_last_of('/');
  if (slash != std::string::npos && slash > 0) {
    const std::string parent = path.substr(0, slash);
    // The parents are the user's own places ($XDG_STATE_HOME may well be a link): only made.
    if (::stat(parent.c_str(), &info) != 0) {
      if (Status made = make_private_folder(parent); !made.ok()) return made;
    } else if (!S_ISDIR(info.st_mode)) {
      return from_errno(ENOTDIR);
    }
  }
  if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return from_errno(errno);
  if (std::optional<SystemError> refused = folder_refusal(path)) return *refused;
  return Status::done();
}

Result<OpenFile> PlatformFileSystem::open_for_append(const std::string& path) {
  return open_record(path, O_RDWR | O_APPEND | O_CREAT);
}

Result<std::string> PlatformFileSystem::read_whole_file(const std::string& path) {
  Result<OpenFile> opened = open_record(path, O_RDONLY);
  if (!opened.ok()) return opened.refusal();
  const int fd = static_cast<int>(opened.value().handle());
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

Result<bool> PlatformFileSystem::lock(const OpenFile& file, bool wait) {
  for (;;) {
    if (::flock(posix::fd_of(file), LOCK_EX | (wait ? 0 : LOCK_NB)) == 0) return true;
    if (errno == EWOULDBLOCK && !wait) return false;
    if (errno != EINTR) return from_errno(errno);
  }
}

Status PlatformFileSystem::unlock(const OpenFile& file) {
  if (::flock(posix::fd_of(file), LOCK_UN) != 0) return from_errno(errno);
  return Status::done();
}

Result<bool> PlatformFileSystem::names_file(const std::string& path, const OpenFile& file) {
  struct stat named {};
  struct stat held {};
  if (::fstat(posix::fd_of(file), &held) != 0) return from_errno(errno);
  if (::lstat(path.c_str(), &named) != 0) {
    if (errno == ENOENT) return false;
    return from_errno(errno);
  }
  return named.st_dev == held.st_dev && named.st_ino == held.st_ino;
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
