// The command-line actions on the change record: --history and --restore-defaults here, --undo
// and --redo in undo_redo.hpp. They write through the same mission-file operations, checks and
// record as the menus, each command that writes one step.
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

// Where a command found its steps, for the line that says none of them is of this folder.
struct RecordSource {
  std::string_view text;  // the record's text
  std::string_view path;  // the record's path; empty when there is no place for it
};

// The steps of `folder`, newest first: when in local time, which step, what kind, how many
// files, what they were set to, and whether it is taken back or stopped part-way.
CommandOutput history_of(const RecordSource& source, const std::string& folder);

// Started without -C in a folder that holds none of the game's files, --undo, --redo and
// --history go to the folder of the newest step the record holds. `record_text` is the record
// (read by the caller); true when the folder was changed.
bool enter_newest_step_folder(FileSystem& files, std::string_view record_text);

// Gives every mission of the current folder the setting the game ships, where it differs.
CommandOutput restore_defaults(FileSystem& files, ChangeRecord& record, bool dry_run);

}  // namespace hw
