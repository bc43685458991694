// Every file access of the program goes through a FileSystem: the mission files of the current
// folder, the folder itself and the change record. The program makes one PlatformFileSystem;
// tests put a fake in its place that fails chosen steps. Names and paths are UTF-8 everywhere.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "missions/file_result.hpp"
#include "missions/open_file.hpp"

namespace hw {

// A mission that could not be opened: the name it was tried by (the catalogue's, or another
// spelling found in the folder) and why.
struct OpenRefusal {
  std::string name;
  SystemError error;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // Opens the mission `catalogue_name` of the current folder, or where names are case-sensitive
  // the name chosen_mission_name picks for it; never creates it, never follows it into a
  // terminal. Reading leaves the access time alone where the system allows it. Opening never
  // blocks (a pipe in place of a mission is refused by examine, not waited on).
  virtual Result<OpenFile, OpenRefusal> open_mission(std::string_view catalogue_name,
                                                     OpenFor mode) = 0;
  virtual Result<FileFacts> examine(const OpenFile& file) = 0;
  // Exactly `bytes.size()` bytes at `offset` in one positioned call; a file that ends before
  // gives "unexpected end of file".
  virtual Status read_at(const OpenFile& file, std::int64_t offset,
                         std::span<std::uint8_t> bytes) = 0;
  // All of `bytes` at `offset` in one positioned call, never moving the end of the file.
  virtual Status write_at(const OpenFile& file, std::int64_t offset,
                          std::span<const std::uint8_t> bytes) = 0;
  // All of `bytes` at the end of the file in one call (the record's lines).
  virtual Status append(const OpenFile& file, std::string_view bytes) = 0;
  // Forces what was written to the disk.
  virtual Status sync(const OpenFile& file) = 0;
  virtual Status close(OpenFile& file) = 0;

  // Every name in the current folder, in no particular order; none when it cannot be read.
  virtual std::vector<std::string> folder_names() = 0;
  // Why the real user may not write the file `name` of the current folder (no permission, an
  // immutable file, a read-only mount or a read-only attribute), or none when it may.
  virtual std::optional<std::string> why_not_writable(std::string_view name) = 0;
  // The current folder as an absolute path.
  virtual Result<std::string> current_folder() = 0;
  virtual Status change_folder(std::string_view path) = 0;

  // Creates the folder and any missing parents; a folder it creates is private to the user. One
  // already there must be a folder (not a link) of the user's own that no one else may use.
  virtual Status make_private_folder(const std::string& path) = 0;
  // Opens `path` for reading and appending, creating it private to the user when absent. Never
  // through a link, never blocking; refuses anything but a regular file that is the user's own
  // and that no one else may read or write, with how to mend it.
  virtual Result<OpenFile> open_for_append(const std::string& path) = 0;
  // The whole of `path`, refused as open_for_append refuses it; missing when it does not exist.
  virtual Result<std::string> read_whole_file(const std::string& path) = 0;
  // The file's exclusive advisory lock: taken at once (true), held by another (false), or with
  // `wait` once it is free; interrupted only by a signal that ends the program.
  virtual Result<bool> lock(const OpenFile& file, bool wait) = 0;
  virtual Status unlock(const OpenFile& file) = 0;
  // Whether `path` names the very file held open (the same file, not only the same name).
  virtual Result<bool> names_file(const std::string& path, const OpenFile& file) = 0;
  // Writes `contents` to a new private file beside `path`, forces it to disk and renames it over
  // `path`, so a reader sees the old file or the new one, never a part.
  virtual Status replace_file(const std::string& path, std::string_view contents) = 0;
};

// The system's own, one implementation per platform (the *_posix.cpp and *_windows.cpp files of
// this folder).
class PlatformFileSystem final : public FileSystem {
 public:
  Result<OpenFile, OpenRefusal> open_mission(std::string_view catalogue_name,
                                             OpenFor mode) override;
  Result<FileFacts> examine(const OpenFile& file) override;
  Status read_at(const OpenFile& file, std::int64_t offset, std::span<std::uint8_t> bytes) override;
  Status write_at(const OpenFile& file, std::int64_t offset,
                  std::span<const std::uint8_t> bytes) override;
  Status append(const OpenFile& file, std::string_view bytes) override;
  Status sync(const OpenFile& file) override;
  Status close(OpenFile& file) override;
  std::vector<std::string> folder_names() override;
  std::optional<std::string> why_not_writable(std::string_view name) override;
  Result<std::string> current_folder() override;
  Status change_folder(std::string_view path) override;
  Status make_private_folder(const std::string& path) override;
  Result<OpenFile> open_for_append(const std::string& path) override;
  Result<std::string> read_whole_file(const std::string& path) override;
  Result<bool> lock(const OpenFile& file, bool wait) override;
  Status unlock(const OpenFile& file) override;
  Result<bool> names_file(const std::string& path, const OpenFile& file) override;
  Status replace_file(const std::string& path, std::string_view contents) override;
};

}  // namespace hw
