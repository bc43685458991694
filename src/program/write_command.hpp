// Runs the plan of a command that writes (set, beam, randomize, restore-defaults) on the current
// folder: each file looked at and checked, then written through the same operation, checks and
// record as every other change, one write per file, under the record's lock for the whole run.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "missions/change_record.hpp"
#include "missions/file_system.hpp"
#include "program/command_plan.hpp"

namespace hw {

// What became of one planned file.
struct FileOutcome {
  MissionTarget target;
  std::string file;  // the name found in the folder, or the catalogue's when it is missing
  enum Result { changed, unchanged, failed } result = changed;
  bool looked = false;  // `before` is what the file held; false when it could not be read
  ShipSetting before;
  ShipSetting after;         // what it holds now (or would hold, in a dry run)
  std::string problem_code;  // a stable word for a program: "missing", "write_failed", ...
  std::string problem;       // the same for a person
};

struct CommandReport {
  // Of the plan run, for its words.
  WriteCommand command = WriteCommand::set;
  RunKind kind = RunKind::edit;
  std::optional<std::uint64_t> seed;
  bool dry_run = false;
  std::vector<FileOutcome> files;  // in the order written
  std::string step;                // the record's number of the step written; empty when none
  std::string failure;             // the record's failure that stopped the command
  int status = 0;                  // 0 done; 1 a file was not changed or the record failed
};

// A file that cannot be changed is named and the others go on; a change that cannot be recorded
// is not made, nor any after it. With `dry_run` nothing is written and the record is untouched.
CommandReport run_command_plan(FileSystem& files, ChangeRecord& record, const CommandPlan& plan,
                               bool dry_run);

// For a person: the run's seed when drawn, one line per file and a closing count.
std::string report_text(const CommandReport& report);

}  // namespace hw
