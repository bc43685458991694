// The change record: the lines of each step (record_lines.hpp), a file's line appended before the
// file is changed, so that a step can be taken back. One program at a time changes files under
// the record's lock, which it holds for a whole step.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "missions/file_system.hpp"
#include "missions/record_lines.hpp"
#include "missions/ship_setting.hpp"

namespace hw {

// The time now in UTC as ISO 8601, to the second.
std::string utc_time_now();
// The record this run appends to. Without a file (--no-record, or tests) it records nothing.
class ChangeRecord {
 public:
  // A record that keeps nothing.
  ChangeRecord() = default;
  // Appends to `file_path`, created with its folder on the first change. Without a path (the
  // environment names no home for it) the first change fails, and so is not made.
  ChangeRecord(FileSystem& files, std::optional<std::string> file_path, std::string folder);

  // What the next step is: its kind, and the steps an undo or a redo takes back or brings back
  // (the last is the one whose files it writes; those before it are passed over). Without a
  // call a step is an edit. The step opens with its first line and closes at end_batch.
  void begin_step(RunKind kind, std::vector<std::string> of = {});
  // Writes the step's opening line now: an undo that passes over steps and writes no file.
  void open_step();
  // Told `true` when another copy holds the record and this one waits for it, `false` once the
  // wait is over; with the record's path.
  using WaitNotice = std::function<void(bool waiting, std::string_view path)>;
  void set_wait_notice(WaitNotice notice) { wait_notice_ = std::move(notice); }

  // Opens the record, making it and its private folder when absent, and refuses one that is not
  // the user's own private file; throws MissionFileError naming the record. Done at the start
  // of a run that may change files, and by the first batch otherwise.
  void check();
  // Takes the record's lock for a step (waiting, and saying so through the wait notice, while
  // another copy holds it), makes sure the file held is still the record, ends a torn last line,
  // trims a record grown too long and finds the number of its newest step. Held until end_batch;
  // taken by the first note when not taken before.
  void begin_batch();
  // The record's text, read under the batch's lock.
  std::string text();
  // Appends the change; a change that cannot be recorded must not be made, so this throws
  // MissionFileError naming the record file.
  void note(std::string_view file, int craft_position, ShipSetting before, ShipSetting after);
  // Closes the step (when it wrote a line), forces its lines to the disk and gives the lock back;
  // once at the end of every step, however it ends.
  void end_batch();
  // Leaves the step without its closing line: an undo or a redo stopped part-way by a failure of
  // the record, which the next one finishes.
  void abandon_step() { step_.clear(); }
  // The step being written: "14"; empty before its first line.
  const std::string& step() const { return step_; }

  // Whether changes are recorded, so that --undo can take them back.
  bool keeps() const { return keeping_ != Keeping::nothing; }
  const std::string& path() const { return path_; }

  // A record that has grown past this is cut back to its newest steps when next locked.
  static constexpr std::size_t trim_above_bytes = 1 << 20;
  static constexpr std::size_t kept_steps = 1000;

 private:
  enum class Keeping { nothing, no_place, in_file };

  void open();
  void lock();
  std::int64_t record_size();
  void read_tail(std::int64_t size);
  std::string read_all(std::int64_t size);
  void append_line(const RecordLine& line, std::string_view failure);
  void trim();
  [[noreturn]] void fail(std::string action, const SystemError& error) const;

  FileSystem* files_ = nullptr;
  Keeping keeping_ = Keeping::nothing;
  std::string path_;
  std::string folder_;
  RunKind kind_ = RunKind::edit;
  std::vector<std::string> of_;
  std::string step_;               // the step being written, once its opening line is
  std::size_t newest_number_ = 0;  // of the record's newest step, found under the lock
  WaitNotice wait_notice_;
  OpenFile file_;
  bool locked_ = false;
  bool unsynced_ = false;
};

// The record file of this user: record_folder()/changes.tsv, or none without a home.
std::optional<std::string> record_file_path();

}  // namespace hw
