#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include "missions/file_test_hooks.hpp"
#include "missions/mission_file.hpp"

namespace hw {
namespace {

// Termination and stop signals wait while a file is open, so an interruption can never leave a
// file with a new craft byte and an old beam byte.
class SignalHold {
 public:
  SignalHold() {
    sigset_t held;
    sigemptyset(&held);
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP}) sigaddset(&held, sig);
    pthread_sigmask(SIG_BLOCK, &held, &previous_);
  }
  ~SignalHold() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
  SignalHold(const SignalHold&) = delete;
  SignalHold& operator=(const SignalHold&) = delete;

 private:
  sigset_t previous_{};
};

[[noreturn]] void fail(const std::string& name, std::string_view action, std::string_view reason) {
  throw MissionFileError(name + ": " + std::string(action) + ": " + std::string(reason));
}

[[noreturn]] void fail_errno(const std::string& name, std::string_view action, int error) {
  fail(name, action, std::strerror(error));
}

int open_file(const std::string& name, int flags) {
  const int fd = ::open(name.c_str(), flags);
#ifdef O_NOATIME
  // Only the file's owner may keep the access time as it is; anyone else reads without that.
  if (fd < 0 && errno == EPERM && (flags & O_NOATIME) != 0) {
    return ::open(name.c_str(), flags & ~O_NOATIME);
  }
#endif
  return fd;
}

bool same_ignoring_case(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; };
    return lower(x) == lower(y);
  });
}

// Mission files copied from other systems are often lower case. The name found is a directory
// entry of ".", so it can hold no path separator.
std::optional<std::string> find_ignoring_case(std::string_view name) {
  int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
#ifdef O_NOATIME
  flags |= O_NOATIME;  // looking for a file is no use of the folder worth recording
#endif
  const int fd = open_file(".", flags);
  if (fd < 0) return std::nullopt;
  DIR* dir = fdopendir(fd);
  if (dir == nullptr) {
    ::close(fd);
    return std::nullopt;
  }
  std::optional<std::string> found;
  while (const dirent* entry = readdir(dir)) {
    std::string_view candidate = entry->d_name;
    if (same_ignoring_case(candidate, name) && (!found || candidate < *found)) {
      found = std::string(candidate);  // the smallest, so the choice never depends on the order
    }
  }
  closedir(dir);
  return found;
}

// Opens a mission by its catalogue name, or else by a name that differs from it only in case.
// `found` is the name opened, or the catalogue name when there is none; -1 and errno on failure.
int open_mission(std::string_view catalogue_name, int flags, std::string& found) {
  found = std::string(catalogue_name);
  int fd = open_file(found, flags);
  if (fd < 0 && errno == ENOENT) {
    if (std::optional<std::string> other = find_ignoring_case(catalogue_name)) {
      found = *other;
      fd = open_file(found, flags);
    } else {
      errno = ENOENT;
    }
  }
  return fd;
}

class OpenMission {
 public:
  OpenMission(std::string_view catalogue_name, bool for_writing, int craft_position) {
    const int flags = (for_writing ? O_RDWR : O_RDONLY) | O_NOCTTY | O_NONBLOCK | O_CLOEXEC;
    const std::string_view open_action =
        for_writing ? "cannot open for writing" : "cannot open for reading";
    fd_ = open_mission(catalogue_name, flags, name_);
    if (fd_ < 0) fail_errno(name_, open_action, errno);
    if (const int error = test_hooks::hooked(test_hooks::FileStep::open, name_)) {
      fail_here(std::string(open_action), error);
    }

    struct stat info {};
    if (::fstat(fd_, &info) != 0) fail_here("cannot examine", errno);
    const std::string_view action = for_writing ? "cannot write" : "cannot read";
    if (!S_ISREG(info.st_mode)) fail_closing(action, "not a regular file");
    const long needed = craft_position + 4;
    if (info.st_size < needed) {
      fail_closing(action, "the file is " + std::to_string(info.st_size) +
                               " bytes long, too short to hold byte " + std::to_string(needed));
    }
  }

  ~OpenMission() {
    if (fd_ >= 0) ::close(fd_);
  }
  OpenMission(const OpenMission&) = delete;
  OpenMission& operator=(const OpenMission&) = delete;

  std::uint8_t read_at(int position, std::string_view what) {
    std::uint8_t byte = 0;
    const ssize_t n = ::pread(fd_, &byte, 1, static_cast<off_t>(position - 1));
    if (n < 0) fail_here("cannot read the " + std::string(what), errno);
    if (n == 0) fail_closing("cannot read the " + std::string(what), "unexpected end of file");
    return byte;
  }

  void write_at(int position, std::uint8_t byte, test_hooks::FileStep step) {
    if (const int error = try_write(position, byte, step)) fail_here(write_action(step), error);
  }

  // The craft byte, then the beam byte. Should the beam byte fail, the craft byte is put back as
  // it was, so a mission never ends up with a new craft and an old beam.
  void write_pair(int craft_position, CraftCode craft, BeamFlag beam) {
    const std::uint8_t old_craft = read_at(craft_position, "craft byte");
    write_at(craft_position, craft, test_hooks::FileStep::write_craft);
    const auto beam_step = test_hooks::FileStep::write_beam;
    if (const int error = try_write(craft_position + 4, beam, beam_step)) {
      try_write(craft_position, old_craft, test_hooks::FileStep::write_craft);
      fail_here(write_action(beam_step), error);
    }
  }

  void close() {
    const int fd = fd_;
    fd_ = -1;
    if (const int error = test_hooks::hooked(test_hooks::FileStep::close, name_)) {
      ::close(fd);
      fail_errno(name_, "cannot close", error);
    }
    if (::close(fd) != 0) fail_errno(name_, "cannot close", errno);
  }

 private:
  // 0, or the errno of a failed write; a write that writes nothing fails with EIO.
  int try_write(int position, std::uint8_t byte, test_hooks::FileStep step) {
    if (const int error = test_hooks::hooked(step, name_)) return error;
    const ssize_t n = ::pwrite(fd_, &byte, 1, static_cast<off_t>(position - 1));
    if (n < 0) return errno;
    return n == 0 ? EIO : 0;
  }

  static std::string write_action(test_hooks::FileStep step) {
    return step == test_hooks::FileStep::write_craft ? "cannot write the craft byte"
                                                     : "cannot write the beam byte";
  }

  [[noreturn]] void fail_here(const std::string& action, int error) {
    ::close(fd_);
    fd_ = -1;
    fail_errno(name_, action, error);
  }
  [[noreturn]] void fail_closing(std::string_view action, const std::string& reason) {
    ::close(fd_);
    fd_ = -1;
    fail(name_, action, reason);
  }

  std::string name_;
  int fd_ = -1;
};

}  // namespace

ShipSetting read_ship_setting(std::string_view file_name, int craft_position) {
  SignalHold hold;
  OpenMission file(file_name, false, craft_position);
  ShipSetting setting;
  setting.craft = file.read_at(craft_position, "craft byte");
  setting.beam = file.read_at(craft_position + 4, "beam byte");
  file.close();
  return setting;
}

void write_ship_setting(std::string_view file_name, int craft_position, CraftCode craft,
                        BeamFlag beam) {
  SignalHold hold;
  OpenMission file(file_name, true, craft_position);
  file.write_pair(craft_position, craft, beam);
  file.close();
}

void write_beam_flag(std::string_view file_name, int craft_position, BeamFlag beam) {
  SignalHold hold;
  OpenMission file(file_name, true, craft_position);
  file.write_at(craft_position + 4, beam, test_hooks::FileStep::write_beam);
  file.close();
}

namespace {

// The checks of inspect_mission on an open file, first problem first.
void examine(int fd, int craft_position, MissionInspection& result) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    result.problem = MissionProblem::cannot_read;
    result.reason = std::strerror(errno);
    return;
  }
  if (!S_ISREG(info.st_mode)) {
    result.problem = MissionProblem::not_regular;
    return;
  }
  result.size = info.st_size;
  if (result.size < inspected_length(craft_position)) {
    result.problem = MissionProblem::too_short;
    return;
  }

  std::uint8_t mark[2] = {};
  std::uint8_t player = 0;
  const std::pair<int, std::uint8_t*> reads[] = {
      {1, &mark[0]},
      {2, &mark[1]},
      {craft_position, &result.setting.craft},
      {craft_position + 4, &result.setting.beam},
      {craft_position + player_craft_distance, &player},
  };
  for (const auto& [position, byte] : reads) {
    const ssize_t n = ::pread(fd, byte, 1, static_cast<off_t>(position - 1));
    if (n != 1) {
      result.problem = MissionProblem::cannot_read;
      // None read means the file shrank since fstat.
      result.reason = n < 0 ? std::strerror(errno) : "unexpected end of file";
      return;
    }
  }
  if (mark[0] != 0xFF || mark[1] != 0xFF) {
    result.problem = MissionProblem::wrong_format;
  } else if (player == 0) {
    result.problem = MissionProblem::not_player;
  }
}

}  // namespace

MissionInspection inspect_mission(std::string_view file_name, int craft_position) {
  MissionInspection result;
  int flags = O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC;
#ifdef O_NOATIME
  flags |= O_NOATIME;
#endif
  const int fd = open_mission(file_name, flags, result.found_name);
  if (fd < 0) {
    if (errno == ENOENT) {
      result.problem = MissionProblem::missing;
    } else {
      result.problem = MissionProblem::cannot_open;
      result.reason = std::strerror(errno);
    }
    return result;
  }
  examine(fd, craft_position, result);
  ::close(fd);  // opened read-only: a failing close loses nothing
  return result;
}

}  // namespace hw
