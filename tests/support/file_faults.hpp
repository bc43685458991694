// The ways a mission file can refuse a write, made real in a test folder or, where the system
// offers no way that works for every user, made at the descriptor by the tests' file system.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "support/mission_folder.hpp"
#include "support/writing_scopes.hpp"

namespace hw::test {

enum class Fault {
  missing,
  read_only,    // refused at the descriptor: the open for writing fails with EROFS (fake)
  short_file,   // ends before its beam byte
  directory,    // a folder of that name
  full_device,  // a symbolic link to /dev/full
  full_disk,    // the write of the two bytes fails with ENOSPC (fake)
};

inline constexpr Fault all_faults[] = {Fault::missing,   Fault::read_only,   Fault::short_file,
                                       Fault::directory, Fault::full_device, Fault::full_disk};
// The faults the built program meets without the fake.
inline constexpr Fault real_faults[] = {Fault::missing, Fault::short_file, Fault::directory,
                                        Fault::full_device};

const char* fault_name(Fault fault);
// The same as an identifier: "short_file".
const char* fault_id(Fault fault);
// For GoogleTest's messages and test names.
inline void PrintTo(Fault fault, std::ostream* out) {
  *out << fault_id(fault);
}

// Gives the folder's file `name` the fault; nothing for the faults made by the fake.
void apply_fault(const MissionFolder& folder, Fault fault, const std::string& name);

// The fake's part of the fault for `name`, or none. The read-only fault lets the read of the
// campaign mission screen through and refuses the open that follows it.
std::function<int(FileStep, std::string_view)> fault_before_step(Fault fault,
                                                                 const WritingScope& scope,
                                                                 const std::string& name);

// The message of the failure, without the program's name: file, action and reason.
std::string fault_message(Fault fault, const WritingScope& scope, const std::string& name);

// Empty when the failing entry is as the fault left it (gone, the empty folder, the link);
// otherwise what differs. Regular files are compared by the caller's snapshot.
std::string failing_entry_problem(const MissionFolder& folder, Fault fault,
                                  const std::string& name);

// Every entry of the folder with its type: a snapshot sees regular files only.
std::map<std::string, std::filesystem::file_type> folder_entries(const MissionFolder& folder);

// Marks a file immutable, so that even root cannot open it for writing, and clears the mark
// again when it goes. `made()` is false where the file system or the privileges do not allow it.
class ImmutableFile {
 public:
  explicit ImmutableFile(const std::filesystem::path& path);
  ~ImmutableFile();
  ImmutableFile(const ImmutableFile&) = delete;
  ImmutableFile& operator=(const ImmutableFile&) = delete;
  bool made() const { return made_; }
  const std::string& why_not() const { return why_not_; }

 private:
  std::filesystem::path path_;
  bool made_ = false;
  std::string why_not_;
};

// A file without write permission; as root, also immutable, as a mode alone does not stop root.
// The reason the open for writing fails with, or none (with `why_not`) when it cannot be made.
struct ReadOnlyFile {
  ReadOnlyFile(const MissionFolder& folder, const std::string& name);
  std::optional<std::string> reason;
  std::string why_not;
  std::optional<ImmutableFile> immutable;
};

}  // namespace hw::test
