// What the search for the game's installs asks of its system, and nothing more: environment
// values, registry values, a read-only look at folders and small text files. Each platform answers
// in installs_posix.cpp or installs_windows.cpp; tests answer from a fake tree.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hw::installs {

enum class Hive { local_machine, current_user };

// String values of a Windows registry: the system's own, or one read from a Wine prefix's files.
class Registry {
 public:
  virtual ~Registry() = default;
  // A string value; none when the key or the value is absent or is not a string.
  virtual std::optional<std::string> value(Hive hive, std::string_view key,
                                           std::string_view name) const = 0;
  // The names of a key's subkeys.
  virtual std::vector<std::string> subkeys(Hive hive, std::string_view key) const = 0;
};

enum class EntryKind { folder, file, other };

struct FolderEntry {
  std::string name;
  EntryKind kind;  // a link counts as what it leads to
};

// What tells one folder from every other however it is reached (device and inode, volume and
// file index), so a link loop or a second path to a folder is noticed.
struct FolderIdentity {
  std::uint64_t volume = 0;
  std::uint64_t node = 0;
  auto operator<=>(const FolderIdentity&) const = default;
};

struct FolderLook {
  FolderIdentity identity;
  std::vector<FolderEntry> entries;
};

class SystemView : public Registry {
 public:
  // An environment value; none when it is unset or empty.
  virtual std::optional<std::string> environment(std::string_view name) const = 0;
  // The entries of the folder `path`; none when it is no folder or cannot be read.
  virtual std::optional<FolderLook> look(const std::string& path) const = 0;
  // True when `path` is a plain file.
  virtual bool is_file(const std::string& path) const = 0;
  // The bytes of the plain file `path`; none when it cannot be read or is over `limit` bytes.
  virtual std::optional<std::string> read_text(const std::string& path,
                                               std::size_t limit) const = 0;
};

}  // namespace hw::installs
