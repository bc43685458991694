// The change record: one line per changed mission file (record_lines.hpp), appended before the
// file is changed, so that a run can be taken back. One program at a time changes files under
// the record's lock, which it holds for a whole batch.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "missions/file_system.hpp"
#include "missions/record_lines.hpp"
#include "missions/ship_setting.hpp"

namespace hw {

// The time now in UTC as ISO 8601, to the second.
std::string utc_time_now();
// An id for this run of the program, unlike any other run's.
std::string new_run_id();

// The record this run appends to. Without a file (--no-record, or tests) it records nothing.
class ChangeRecord {
 public:
  // A record that keeps nothing.
  ChangeRecord() = default;
  // Appends to `file_path`, created with its folder on the first change. Without a path (the
  // environment names no home for it) the first change fails, and so is not made.
  ChangeRecord(FileSystem& files, std::optional<std::string> file_path, std::string run,
               std::string folder);

  // What the lines noted from now on say their run was (an edit unless told).
  void set_kind(RunKind kind, std::string of_run = {});

  // Opens the record, making it and its private folder when absent, and refuses one that is not
  // the user's own private file; throws MissionFileError naming the record. Done at the start
  // of a run that may change files, and by the first batch otherwise.
  void check();
  // Takes the record's lock for a batch (waiting, and saying so, while another copy holds it),
  // makes sure the file held is still the record, ends a torn last line and trims a record grown
  // too long. Held until end_batch; taken by the first note when not taken before.
  void begin_batch();
  // The record's text, read under the batch's lock.
  std::string text();
  // Appends the change; a change that cannot be recorded must not be made, so this throws
  // MissionFileError naming the record file.
  void note(std::string_view file, int craft_position, ShipSetting before, ShipSetting after);
  // Forces the lines of the batch to the disk and gives the lock back; once at the end of every
  // batch, however it ends.
  void end_batch();

  // Whether changes are recorded, so that --undo can take them back.
  bool keeps() const { return keeping_ != Keeping::nothing; }
  const std::string& path() const { return path_; }

  // A record that has grown past this is cut back to its newest runs when next locked.
  static constexpr std::size_t trim_above_bytes = 1 << 20;
  static constexpr std::size_t kept_runs = 1000;

 private:
  enum class Keeping { nothing, no_place, in_file };

  void open();
  void lock();
  std::int64_t record_size();
  void end_torn_line(std::int64_t size);
  void trim();
  [[noreturn]] void fail(std::string action, const SystemError& error) const;

  FileSystem* files_ = nullptr;
  Keeping keeping_ = Keeping::nothing;
  std::string path_;
  std::string run_;
  std::string folder_;
  RunKind kind_ = RunKind::edit;
  std::string of_run_;
  OpenFile file_;
  bool locked_ = false;
  bool unsynced_ = false;
};

// The record file of this user: record_folder()/changes.tsv, or none without a home.
std::optional<std::string> record_file_path();

}  // namespace hw
