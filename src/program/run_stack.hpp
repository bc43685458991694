// The runs of one mission folder as the change record tells them, worked out as a stack of
// changes the way players know it from editors: which run --undo takes back next and which one
// --redo brings back. Pure: what the files hold now is asked of the caller.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "missions/record_lines.hpp"

namespace hw {

// The changes of one run to one file, taken together: what it held before the first and after
// the last.
struct FileChange {
  std::string file;
  int craft_position = 0;
  ShipSetting before;
  ShipSetting after;
  bool taken_back = false;  // the newest undo or redo of its run that reached it was an undo
};

// A run that changed files (an edit, a randomize, a restore of defaults), with its undos and
// redos folded in.
struct ChangeRun {
  std::string run;
  std::string time;                      // of its first line, UTC
  std::vector<RunKind> kinds;            // what its batches were, in order, each once
  std::vector<FileChange> files;         // the most recently changed first
  std::size_t newest_line = 0;           // the place of its newest line of change in the record
  std::optional<std::size_t> undone_at;  // the place of its newest undo line, if any
};

// A run of any kind as --history shows it.
struct HistoryRun {
  std::string run;
  std::string time;  // of its first line, UTC
  std::vector<RunKind> kinds;
  std::string of_time;  // an undo's or redo's run's first time, UTC; empty when not found
  std::vector<FileChange> files;
};

// The lines of `folder` in a record, oldest first.
std::vector<RecordedChange> changes_in(std::vector<RecordedChange> changes,
                                       const std::string& folder);
// The runs that changed files, newest first (by their newest line of change).
std::vector<ChangeRun> change_runs(const std::vector<RecordedChange>& changes);
// Every run, undos and redos included, newest first.
std::vector<HistoryRun> history_runs(const std::vector<RecordedChange>& changes);

// The run --redo brings back: the one taken back most recently, some of whose files are still
// taken back. `blocked` when a change was made after that undo: it is not brought back over it.
struct RedoChoice {
  const ChangeRun* run = nullptr;
  bool blocked = false;
};
RedoChoice run_to_redo(const std::vector<ChangeRun>& runs,
                       const std::vector<RecordedChange>& changes);

}  // namespace hw
