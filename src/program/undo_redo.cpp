// --undo and --redo: the record's runs worked out as a stack (run_stack.hpp), then the files of
// one run taken back or brought back through the same writes as every change.
#include <algorithm>
#include <vector>

#include "missions/mission_file.hpp"
#include "program/record_command_lines.hpp"
#include "program/record_commands.hpp"
#include "program/run_stack.hpp"
#include "text/local_time.hpp"

namespace hw {
namespace {

// What a file of a run holds now, or why it cannot be told.
struct Found {
  bool sound = false;
  ShipSetting setting;
};

Found look_at(FileSystem& files, const FileChange& file) {
  const MissionInspection found = inspect_mission(files, file.file, file.craft_position);
  return {found.problem == MissionProblem::none, found.setting};
}

// Which way a command goes: an undo from the run's bytes back to the old ones, a redo the other
// way.
struct Direction {
  bool undo = true;
  ShipSetting from(const FileChange& file) const { return undo ? file.after : file.before; }
  ShipSetting to(const FileChange& file) const { return undo ? file.before : file.after; }
};

FileLine left_alone(ShipSetting now, const FileChange& file, Direction way) {
  if (now == way.to(file)) {
    return {"already " + setting_words(now) + ", nothing to " +
            (way.undo ? "take back" : "bring back")};
  }
  return {"left alone: changed since (now " + setting_words(now) + ")", true};
}

FileLine move_file(FileSystem& files, const FileChange& file, ChangeRecord& record, bool dry_run,
                   Direction way) {
  if (dry_run) {
    const MissionInspection found = inspect_mission(files, file.file, file.craft_position);
    if (found.problem != MissionProblem::none) {
      return {"would fail: " + problem_text(found, file.craft_position), true};
    }
    if (found.setting != way.from(file)) return left_alone(found.setting, file, way);
    return {"would be " + setting_words(way.to(file)) + " again"};
  }
  Replacement replaced;
  if (std::optional<FileLine> failed =
          unless_it_fails(way.undo ? "not taken back: " : "not brought back: ", [&] {
            replaced = replace_ship_setting(files, file.file, file.craft_position, way.from(file),
                                            way.to(file), record);
          })) {
    return *failed;
  }
  if (replaced.outcome == Replacement::left_alone) return left_alone(replaced.found, file, way);
  return {std::string(way.undo ? "taken back to " : "brought back to ") +
          setting_words(way.to(file))};
}

// Whether --undo still has to reach this file of its run: not yet taken back, or taken back by
// an undo whose write never happened (the file still holds what the run wrote).
bool to_take_back(const FileChange& file, const Found& now) {
  if (file.before == file.after) return false;
  return !file.taken_back || !now.sound || now.setting == file.after;
}

// What a run would give --undo: nothing left (taken back), only files that hold their old bytes
// already (the run had no effect), or something to take back.
enum class Left { nothing, no_effect, something };

Left left_in(FileSystem& files, const ChangeRun& run) {
  Left left = Left::nothing;
  for (const FileChange& file : run.files) {
    if (file.before == file.after) continue;
    const Found now = look_at(files, file);
    if (!to_take_back(file, now)) continue;
    if (now.sound && now.setting == file.before) {
      left = Left::no_effect;
      continue;
    }
    return Left::something;
  }
  return left;
}

// The lines of one run's files, moved one way; a failure of the record stops them.
void move_run(FileSystem& files, const ChangeRun& run, ChangeRecord& record, bool dry_run,
              Direction way, CommandOutput& output) {
  (void)unless_the_record_fails(output, [&] {
    for (const FileChange& file : run.files) {
      FileLine line;
      if (file.before == file.after) {
        if (!way.undo) continue;
        line = {"nothing to take back (that run left it as it was)"};
      } else if (way.undo ? !to_take_back(file, look_at(files, file)) : !file.taken_back) {
        continue;  // already where this command would leave it, by an earlier one
      } else {
        line = move_file(files, file, record, dry_run, way);
      }
      output.text += file.file + ": " + line.text + "\n";
      if (line.failed) output.status = 1;
    }
  });
  end_command(output, record);
}

std::string run_words(const ChangeRun& run) {
  return "the run of " + local_time_text(run.time);
}

struct Runs {
  std::vector<RecordedChange> changes;
  std::vector<ChangeRun> runs;
};

Runs runs_of(const RecordSource& source, const std::string& folder, CommandOutput& output) {
  RecordReading reading = read_record(source.text);
  output.warning = skipped_warning(reading.skipped, source.path);
  Runs runs{changes_in(std::move(reading.changes), folder), {}};
  runs.runs = change_runs(runs.changes);
  return runs;
}

}  // namespace

CommandOutput undo_last_run(FileSystem& files, const RecordSource& source,
                            const std::string& folder, ChangeRecord& record, bool dry_run) {
  CommandOutput output;
  const Runs found = runs_of(source, folder, output);
  std::string passed_over;
  for (const ChangeRun& run : found.runs) {
    const Left left = left_in(files, run);
    if (left == Left::nothing) continue;
    if (left == Left::no_effect) {
      passed_over += "Passed over " + run_words(run) +
                     ": it had no effect (its files hold what they held before it).\n";
      continue;
    }
    const bool part_way = std::any_of(run.files.begin(), run.files.end(),
                                      [](const FileChange& file) { return file.taken_back; });
    output.text = passed_over + (dry_run ? "Would take back " : "Taking back ") +
                  (part_way ? "the rest of " : "") + run_words(run) + " in " + quoted(folder) +
                  ":\n";
    record.set_kind(RunKind::undo, run.run);
    move_run(files, run, record, dry_run, {true}, output);
    return output;
  }
  end_command(output, record);
  if (found.runs.empty()) {
    output.text += nothing_recorded("nothing to undo in ", folder, source);
  } else {
    output.text = passed_over + "nothing left to undo in " + quoted(folder) +
                  ": every recorded run is taken back\n";
  }
  return output;
}

CommandOutput redo_last_undo(FileSystem& files, const RecordSource& source,
                             const std::string& folder, ChangeRecord& record, bool dry_run) {
  CommandOutput output;
  const Runs found = runs_of(source, folder, output);
  const RedoChoice choice = run_to_redo(found.runs, found.changes);
  if (choice.run == nullptr || choice.blocked) {
    end_command(output, record);
    if (found.runs.empty()) {
      output.text = nothing_recorded("nothing to redo in ", folder, source);
    } else if (choice.blocked) {
      output.text = "nothing to redo in " + quoted(folder) + ": files were changed after " +
                    run_words(*choice.run) + " was taken back\n";
    } else {
      output.text = "nothing to redo in " + quoted(folder) + ": no run is taken back\n";
    }
    return output;
  }
  output.text = std::string(dry_run ? "Would bring back " : "Bringing back ") +
                run_words(*choice.run) + " in " + quoted(folder) + ":\n";
  record.set_kind(RunKind::redo, choice.run->run);
  move_run(files, *choice.run, record, dry_run, {false}, output);
  return output;
}

}  // namespace hw
