// The change record: one tab-separated line per changed mission file, appended before the file is
// changed, so that a run can be taken back. Columns: time (UTC), run, folder, file, craft
// position, old craft, old beam, new craft, new beam.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "missions/file_system.hpp"
#include "missions/ship_setting.hpp"

namespace hw {

struct RecordedChange {
  std::string time;    // 2026-12-23T20:15:02Z
  std::string run;     // the same for every change of one run of the program
  std::string folder;  // the mission folder's absolute path
  std::string file;    // the name as found in the folder
  int craft_position = 0;
  ShipSetting before;
  ShipSetting after;
  friend bool operator==(const RecordedChange&, const RecordedChange&) = default;
};

// One line, ending in a line feed; tabs, line ends and backslashes in a field are escaped.
std::string record_line(const RecordedChange& change);
// The lines of a record, oldest first; a line that is not one of ours (a torn last line, an
// edit by hand) is passed over.
std::vector<RecordedChange> parse_record(std::string_view text);

// The newest `max_runs` runs of a record's text whose lines fit in `max_bytes`, whole lines only.
std::string newest_runs(std::string_view text, std::size_t max_runs, std::size_t max_bytes);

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

  // Appends the change; a change that cannot be recorded must not be made, so this throws
  // MissionFileError naming the record file.
  void note(std::string_view file, int craft_position, ShipSetting before, ShipSetting after);
  // Forces the lines of the batch to the disk; once at the end of every batch.
  void end_batch();

  // Whether changes are recorded, so that --undo can take them back.
  bool keeps() const { return keeping_ != Keeping::nothing; }

  // A record that has grown past this is cut back to its newest runs when next opened.
  static constexpr std::size_t trim_above_bytes = 1 << 20;
  static constexpr std::size_t kept_runs = 1000;

 private:
  enum class Keeping { nothing, no_place, in_file };

  void open();
  void trim();
  [[noreturn]] void fail(std::string action, const SystemError& error) const;

  FileSystem* files_ = nullptr;
  Keeping keeping_ = Keeping::nothing;
  std::string path_;
  std::string run_;
  std::string folder_;
  OpenFile file_;
  bool unsynced_ = false;
};

// The record file of this user: record_folder()/changes.tsv, or none without a home.
std::optional<std::string> record_file_path();

}  // namespace hw
