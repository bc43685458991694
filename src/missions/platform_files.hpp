// The system's side of every file this program touches: the mission files of the current folder
// and the change record. One implementation per platform (mission_file_posix.cpp,
// mission_file_windows.cpp); everything that decides what to read, check or write is portable
// and lives above this. Names and paths are UTF-8 on every platform.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace hw::platform {

// A refusal by the system, in its own words ("Permission denied"); `missing` when the refusal
// was that the file or folder does not exist.
struct SystemError {
  std::string reason;
  bool missing = false;
};

enum class OpenFor { reading, writing };

struct FileFacts {
  bool regular = false;  // a plain file on a disk: no folder, pipe, device or socket
  std::int64_t size = 0;
};

// An open file, closed when it goes; close() where a failure to close matters.
class OpenFile {
 public:
  OpenFile() = default;
  ~OpenFile();
  OpenFile(OpenFile&& other) noexcept;
  OpenFile& operator=(OpenFile&& other) noexcept;
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;

  bool is_open() const { return handle_ != closed; }

  std::optional<SystemError> examine(FileFacts& facts) const;
  // Exactly `bytes.size()` bytes at `offset` in one positioned call; a file that ends before
  // gives "unexpected end of file".
  std::optional<SystemError> read_at(std::int64_t offset, std::span<std::uint8_t> bytes) const;
  // All of `bytes` at `offset` in one positioned call, never moving the end of the file.
  std::optional<SystemError> write_at(std::int64_t offset,
                                      std::span<const std::uint8_t> bytes) const;
  // Appends all of `bytes` at the end of the file in one call (the record's lines).
  std::optional<SystemError> append(std::string_view bytes) const;
  // Forces what was written to the disk.
  std::optional<SystemError> sync() const;
  std::optional<SystemError> close();

  // For the platform file only: the descriptor or handle.
  static constexpr std::intptr_t closed = -1;
  explicit OpenFile(std::intptr_t handle) : handle_(handle) {}
  std::intptr_t handle() const { return handle_; }

 private:
  std::intptr_t handle_ = closed;
};

// Opens the mission `catalogue_name` of the current folder, or where names are case-sensitive a
// name that differs from it only in case; never creates it, never follows it into a terminal.
// `found_name` is the name opened, or the catalogue name when there is none. Reading leaves the
// access time alone where the system allows it. Opening never blocks (a pipe in place of a
// mission is refused by examine, not waited on).
std::optional<SystemError> open_mission(std::string_view catalogue_name, OpenFor mode,
                                        OpenFile& file, std::string& found_name);

// Every name in the current folder, in no particular order; none when it cannot be read.
std::vector<std::string> folder_names();

// Why the real user may not write the file `name` of the current folder (no permission, an
// immutable file, a read-only mount or a read-only attribute), or none when it may.
std::optional<std::string> why_not_writable(std::string_view name);

// The current folder as an absolute path.
std::optional<SystemError> current_folder(std::string& path);
// Makes `path` the current folder.
std::optional<SystemError> change_folder(std::string_view path);

// The change record's folder: $XDG_STATE_HOME/hangarwright, else ~/.local/state/hangarwright;
// %LOCALAPPDATA%\hangarwright on Windows. None when the environment names no home.
std::optional<std::string> record_folder();
// Where the record is kept, for a person: "$XDG_STATE_HOME/hangarwright/changes.tsv ...".
std::string_view record_location();
// Creates the folder and any missing parents; a folder it creates is private to the user.
std::optional<SystemError> make_private_folder(const std::string& path);
// Opens `path` for appending, creating it private to the user when absent.
std::optional<SystemError> open_for_append(const std::string& path, OpenFile& file);
// The whole of `path`; missing when it does not exist.
std::optional<SystemError> read_whole_file(const std::string& path, std::string& contents);
// Writes `contents` to a new private file beside `path`, forces it to disk and renames it over
// `path`, so a reader sees the old file or the new one, never a part.
std::optional<SystemError> replace_file(const std::string& path, std::string_view contents);
// `folder` joined with `name` by the platform's separator.
std::string join_path(std::string_view folder, std::string_view name);

}  // namespace hw::platform
