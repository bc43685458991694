/*
 * Puts a mission file into a state that refuses a write and tells what the failure must look like.
 * apply_fault changes the folder itself, while fault_before_step gives a hook for the two faults
 * that leave the file alone. fault_message and failing_entry_problem then supply the expected
 * words and check what is left at the path. ImmutableFile and ReadOnlyFile make a real file refuse
 * to be opened for writing, even by root where the system allows it.
 */
#include "support/file_faults.hpp"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace hw::test {
namespace fs = std::filesystem;

const char* fault_name(Fault fault) {
  switch (fault) {
    case Fault::missing:
      return "missing file";
    case Fault::read_only:
      return "read-only file (open refused by the fake)";
    case Fault::short_file:
      return "file shorter than its beam byte";
    case Fault::directory:
      return "directory in place of the file";
    case Fault::full_device:
      return "symbolic link to /dev/full";
    case Fault::full_disk:
      return "full disk at the beam byte (fake)";
  }
  return "?";
}

const char* fault_id(Fault fault) {
  switch (fault) {
    case Fault::missing:
      return "missing";
    case Fault::read_only:
      return "read_only";
    case Fault::short_file:
      return "short_file";
    case Fault::directory:
      return "directory";
    case Fault::full_device:
      return "full_device";
    case Fault::full_disk:
      return "full_disk";
  }
  return "unknown";
}

void apply_fault(const MissionFolder& folder, Fault fault, const std::string& name) {
  const fs::path path = folder.path() / name;
  switch (fault) {
    case Fault::missing:
      fs::remove(path);
      break;
    case Fault::short_file:
      // With a craft offset of 100 the file keeps bytes 0 to 103, and offset 104 is the first one
      // gone. The file must exist and be longer than that, since resize_file would grow a shorter
      // one.
      fs::resize_file(path, craft_offset(name) + 4);  // ends just before the beam byte
      break;
    case Fault::directory:
      // The name has to be free first: neither a folder nor a link can be created over an existing
      // file.
      fs::remove(path);
      fs::create_directory(path);
      break;
    case Fault::full_device:
      fs::remove(path);
      fs::create_symlink("/dev/full", path);
      break;
    case Fault::read_only:
    case Fault::full_disk:
      break;
  }
}

std::function<int(FileStep, std::string_view)> fault_before_step(Fault fault,
                                                                 const WritingScope& scope,
                                                                 const std::string& name) {
  if (fault == Fault::read_only) {
    // With reads_first the first open is the read and passes, and the second gets EROFS; otherwise
    // the first gets it. Later opens pass again, as the count must equal this number exactly.
    const int refused_open = scope.reads_first ? 2 : 1;
    // The count lives inside the returned function, so each run needs a fresh one.
    return [name, refused_open, opens = 0](FileStep step, std::string_view file) mutable {
      if (step != FileStep::open || file != name) return 0;
      return ++opens == refused_open ? EROFS : 0;
    };
  }
  if (fault == Fault::full_disk) {
    return [name](FileStep step, std::string_view file) {
      return step == FileStep::write && file == name ? ENOSPC : 0;
    };
  }
  // An empty function: fault_at then lets each step run.
  return nullptr;
}

std::string fault_message(Fault fault, const WritingScope& scope, const std::string& name) {
  const bool read = scope.reads_first;
  switch (fault) {
    case Fault::missing:
      return name + (read ? ": cannot open for reading" : ": cannot open for writing") +
             ": No such file or directory";
    case Fault::read_only:
      return name + ": cannot open for writing: Read-only file system";
    case Fault::short_file:
      if (!read) {
        // For a craft offset of 100 this reads 104 bytes, needs at least 117.
        return name + ": cannot write: too short: " + std::to_string(craft_offset(name) + 4) +
               " bytes, needs at least " + std::to_string(craft_offset(name) + 17);
      }
      // The missing byte is counted from 1: with a craft offset of 100 the file has 104 bytes, and
      // byte 105 is the one at offset 104.
      return name + ": cannot read: the file is " + std::to_string(craft_offset(name) + 4) +
             " bytes long, too short to hold byte " + std::to_string(craft_offset(name) + 5);
    case Fault::directory:
      // Read-only, a folder opens; the check for a regular file then refuses it.
      return name + (read ? ": cannot read: not a regular file"
                          : ": cannot open for writing: Is a directory");
    case Fault::full_device:
      return name + (read ? ": cannot read" : ": cannot write") + ": not a regular file";
    case Fault::full_disk:
      return name +
             (scope.written == NewBytes::beam_only ? ": cannot write the beam byte"
                                                   : ": cannot write the craft and beam bytes") +
             ": No space left on device";
  }
  return {};
}

std::string failing_entry_problem(const MissionFolder& folder, Fault fault,
                                  const std::string& name) {
  const fs::path path = folder.path() / name;
  // The link itself is examined, not what it leads to. Otherwise the link to /dev/full would look
  // like a device, and a dangling link would pass for a missing file. A path that is gone gives a
  // status here and does not throw.
  const fs::file_status status = fs::symlink_status(path);
  switch (fault) {
    case Fault::missing:
      return fs::exists(status) ? name + " was created" : "";
    case Fault::directory:
      if (!fs::is_directory(status)) return name + " is no longer a directory";
      return fs::is_empty(path) ? "" : "something was created in " + name;
    case Fault::full_device:
      if (!fs::is_symlink(status)) return name + " is no longer a link";
      return fs::read_symlink(path) == "/dev/full" ? "" : name + " links elsewhere";
    case Fault::read_only:
    case Fault::short_file:
    case Fault::full_disk:
      return fs::is_regular_file(status) ? "" : name + " is no longer a regular file";
  }
  return "?";
}

std::map<std::string, fs::file_type> folder_entries(const MissionFolder& folder) {
  std::map<std::string, fs::file_type> entries;
  for (const auto& entry : fs::directory_iterator(folder.path())) {
    // Links are listed as links, so replacing one by its target's type shows up as a change.
    entries[entry.path().filename().string()] = entry.symlink_status().type();
  }
  return entries;
}

ImmutableFile::ImmutableFile(const fs::path& path) : path_(path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw std::runtime_error("cannot open " + path.string());
  int flags = 0;
  // Setting replaces the whole set of flags, so the present ones are read first and kept. A
  // failure from here on does not throw: made_ stays false and why_not_ holds the system's words.
  if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0) {
    why_not_ = std::string("the file system keeps no file flags: ") + std::strerror(errno);
  } else {
    flags |= FS_IMMUTABLE_FL;
    if (::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0) {
      made_ = true;
    } else {
      why_not_ = std::string("cannot mark a file immutable: ") + std::strerror(errno);
    }
  }
  ::close(fd);
}

ImmutableFile::~ImmutableFile() {
  if (!made_) return;
  // Reading is the only way in, as an immutable file cannot be opened for writing.
  const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  int flags = 0;
  if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
    // Until this bit is cleared the file cannot be deleted either, so this object must go before
    // its folder is removed.
    flags &= ~FS_IMMUTABLE_FL;
    ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
  }
  ::close(fd);
}

ReadOnlyFile::ReadOnlyFile(const MissionFolder& folder, const std::string& name) {
  const fs::path path = folder.path() / name;
  fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  if (::geteuid() != 0) {
    reason = "Permission denied";
    return;
  }
  // Held as a member so that the mark lasts as long as this object.
  immutable.emplace(path);
  if (immutable->made()) {
    reason = "Operation not permitted";
  } else {
    // reason stays empty here, which is how the caller learns that the refusal could not be set
    // up.
    why_not = "root writes a file without write permission, and " + immutable->why_not();
  }
}

}  // namespace hw::test
