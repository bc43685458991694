// The one road every change of the menus takes, for one mission or many: the confirmation, the
// files one at a time, the record forced to the disk, "Changes Written!". Each confirmed change
// is one step of the record.
#pragma once

#include <cstddef>
#include <span>
#include <string>

#include "missions/catalogue.hpp"
#include "missions/change_record.hpp"
#include "missions/mission_file.hpp"
#include "missions/mission_file_error.hpp"
#include "shell/console.hpp"
#include "shell/session.hpp"

namespace hw {

// Visits the targets in catalogue order, one file at a time: each call of `write_one` opens,
// writes and closes its file before the next begins. The first failing file stops the batch: the
// files before it keep their new bytes (the record can take them back), it and those after it
// are untouched. The record is forced to the disk once, at the end, however the batch ends, and
// the batch is one step of the record. The failure of a batch of several files goes on with how
// far the batch had got.
template <typename WriteOne>
void write_batch(std::span<const MissionTarget> targets, ChangeRecord& record,
                 WriteOne&& write_one) {
  std::size_t changed = 0;
  try {
    // The record's lock from before the first look at a file: no other copy of the program
    // changes one of them until the batch ends.
    record.begin_batch();
    for (const MissionTarget& target : targets) {
      write_one(target);
      ++changed;
    }
  } catch (MissionFileError& error) {
    try {
      record.end_batch();
    } catch (const MissionFileError&) {
      // The file's failure is the one to tell; the record's lines were written all the same.
    }
    if (targets.size() > 1) error.stopped_batch({changed, targets.size(), record.keeps()});
    throw;
  }
  try {
    record.end_batch();
  } catch (MissionFileError& error) {
    // The files were changed all the same: the failure tells how many.
    if (targets.size() > 1) error.stopped_batch({changed, targets.size(), record.keeps()});
    throw;
  }
}

// Tells the record's waits for another copy on the console: a line while it waits, taken back
// when the wait is over.
void show_waits_on(Console& console, ChangeRecord& record);

// The end of every change, after its warning: "Proceed with change (Y/N):"; on yes the batch,
// each target written by `write_one(session, target)`, then "Changes Written!" and the space
// bar. No file is touched before the answer is yes. True when the files were written.
// `kind` is what the record says the change was. A wait for another copy of the program shows as
// a line on the screen, then the screen is as it was.
template <typename WriteOne>
bool confirm_and_write(Session& session, std::span<const MissionTarget> targets,
                       WriteOne&& write_one, RunKind kind = RunKind::edit) {
  Console& console = session.console;
  if (!console.confirm_change()) return false;
  show_waits_on(console, session.record);
  session.record.begin_step(kind);
  const auto write_target = [&](const MissionTarget& target) { write_one(session, target); };
  write_batch(targets, session.record, write_target);
  console.wait_for_space();
  return true;
}

// The line after a stopped batch's error: what was changed and how to take it back.
std::string batch_stop_text(const BatchProgress& stop);

}  // namespace hw
