// --undo and --redo: the folder's steps worked out as a stack from the record alone
// (run_stack.hpp), then the files of one step taken back or brought back through the same writes
// as every change. Each is a step of its own in the record.
#pragma once

#include <string>

#include "missions/change_record.hpp"
#include "program/record_commands.hpp"

namespace hw {

// Finishes an undo of `folder` (the current one) that stopped part-way, when that is the folder's
// newest step; else takes back the newest step in effect. A step none of whose files would change
// (it had no effect) is named and passed over, and the one before it taken back. A file that
// still holds what the step wrote gets its old bytes back; one that already holds them is left as
// it is; any other is left alone and named, with status 1, and the step counts as taken back all
// the same.
CommandOutput undo_last_step(FileSystem& files, const RecordSource& source,
                             const std::string& folder, ChangeRecord& record, bool dry_run);
// Finishes a redo that stopped part-way, as --undo does; else brings back the step taken back
// most recently, unless a change was made since.
CommandOutput redo_last_undo(FileSystem& files, const RecordSource& source,
                             const std::string& folder, ChangeRecord& record, bool dry_run);

}  // namespace hw
