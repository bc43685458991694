// The command-line actions on the change record: --undo, --redo, --history and
// --restore-defaults. They write through the same mission-file operations, checks and record as
// the menus.
#pragma once

#include <string>
#include <string_view>

#include "missions/change_record.hpp"

namespace hw {

struct CommandOutput {
  std::string text;     // for standard output, one line per file
  std::string warning;  // for standard error before it: lines of the record that were skipped
  // For standard error after it: the record's failure that stopped the command. What the
  // command changed before it stands, and is in `text`.
  std::string failure;
  int status = 0;  // 0 done; 1 a file was left alone or could not be changed, or a failure
};

// Where a command found its runs, for the line that says none of them is of this folder.
struct RecordSource {
  std::string_view text;  // the record's text
  std::string_view path;  // the record's path; empty when there is no place for it
};

// Takes back the newest run of `folder` (the current one) that is not yet taken back and still
// has something to take back, newest change first; a run that had no effect is passed over and
// named, and an undo stopped part-way is continued. Each file that still holds what the run
// wrote gets its old bytes back; any other is left alone and named. Noted in `record`.
CommandOutput undo_last_run(FileSystem& files, const RecordSource& source,
                            const std::string& folder, ChangeRecord& record, bool dry_run);
// Brings back the run taken back most recently, unless a change was made since.
CommandOutput redo_last_undo(FileSystem& files, const RecordSource& source,
                             const std::string& folder, ChangeRecord& record, bool dry_run);

// The runs of `folder`, newest first: when in local time, what kind, how many files, what they
// were set to.
CommandOutput history_of(const RecordSource& source, const std::string& folder);

// Gives every mission of the current folder the setting the game ships, where it differs.
CommandOutput restore_defaults(FileSystem& files, ChangeRecord& record, bool dry_run);

}  // namespace hw
