// The command-line actions on the change record: --undo, --history and --restore-defaults. They
// write through the same mission-file operations, checks and record as the menus.
#pragma once

#include <string>
#include <string_view>

#include "missions/change_record.hpp"

namespace hw {

struct CommandOutput {
  std::string text;  // for standard output, one line per file
  int status = 0;    // 0 done; 1 a file was left alone or could not be changed
};

// Takes back the newest run in `record_text` that changed files in `folder` (the current one),
// newest change first: each file that still holds what that run wrote gets its old bytes back;
// any other is left alone and named. The undo is noted in `record` like any change.
CommandOutput undo_last_run(FileSystem& files, std::string_view record_text,
                            const std::string& folder, ChangeRecord& record, bool dry_run);

// The runs that changed files in `folder`, newest first: when, how many files, what they were
// set to.
CommandOutput history_of(std::string_view record_text, const std::string& folder);

// Gives every mission of the current folder the setting the game ships, where it differs.
CommandOutput restore_defaults(FileSystem& files, ChangeRecord& record, bool dry_run);

}  // namespace hw
