#include "program/undo_redo.hpp"

#include <algorithm>
#include <optional>
#include <vector>

#include "missions/mission_file.hpp"
#include "program/record_command_lines.hpp"
#include "program/run_stack.hpp"
#include "text/local_time.hpp"

namespace hw {
namespace {

// Which way a command goes: an undo from the step's bytes back to the old ones, a redo the other
// way.
struct Direction {
  bool undo = true;
  ShipSetting from(const FileChange& file) const { return undo ? file.after : file.before; }
  ShipSetting to(const FileChange& file) const { return undo ? file.before : file.after; }
  const char* verb() const { return undo ? "take back" : "bring back"; }
};

// A file's line for a file that does not hold the step's bytes; none when it holds the target
// already and `quiet` (a stopped step being finished reached it).
std::optional<FileLine> not_moved(ShipSetting now, const FileChange& file, Direction way,
                                  bool quiet) {
  if (now != way.to(file))
    return FileLine{"left alone: changed since (now " + setting_words(now) + ")", true};
  if (quiet) return std::nullopt;
  return FileLine{"already " + setting_words(now) + ", nothing to " + way.verb()};
}

std::optional<FileLine> move_file(FileSystem& files, const FileChange& file, ChangeRecord& record,
                                  bool dry_run, Direction way, bool quiet) {
  if (dry_run) {
    const MissionInspection found = inspect_mission(files, file.file, file.craft_position);
    if (found.problem != MissionProblem::none) {
      return FileLine{"would fail: " + problem_text(found, file.craft_position), true};
    }
    if (found.setting != way.from(file)) return not_moved(found.setting, file, way, quiet);
    return FileLine{"would be " + setting_words(way.to(file)) + " again"};
  }
  Replacement replaced;
  if (std::optional<FileLine> failed =
          unless_it_fails(way.undo ? "not taken back: " : "not brought back: ", [&] {
            replaced = replace_ship_setting(files, file.file, file.craft_position, way.from(file),
                                            way.to(file), record);
          })) {
    return failed;
  }
  if (replaced.outcome == Replacement::left_alone)
    return not_moved(replaced.found, file, way, quiet);
  return FileLine{std::string(way.undo ? "taken back to " : "brought back to ") +
                  setting_words(way.to(file))};
}

// Whether taking the step back would change a file: one of its files does not hold what it held
// before the step (a file that cannot be read counts, and is named when it fails).
bool has_effect(FileSystem& files, const Step& step) {
  return std::any_of(step.files.begin(), step.files.end(), [&](const FileChange& file) {
    if (file.before == file.after) return false;
    const MissionInspection found = inspect_mission(files, file.file, file.craft_position);
    return found.problem != MissionProblem::none || found.setting != file.before;
  });
}

// The files of one step moved one way, the newest change first for an undo; the step in the
// record is opened first, so that it counts even when no file could be written. A failure of the
// record stops it.
void move_step(FileSystem& files, const Step& step, ChangeRecord& record, bool dry_run,
               Direction way, bool finishing, CommandOutput& output) {
  std::vector<const FileChange*> order;
  for (const FileChange& file : step.files) order.push_back(&file);
  if (way.undo) std::reverse(order.begin(), order.end());
  const std::size_t opening = output.text.size();
  const bool whole = unless_the_record_fails(output, [&] {
    if (!dry_run) record.open_step();
    for (const FileChange* file : order) {
      std::optional<FileLine> line;
      if (file->before != file->after) {
        line = move_file(files, *file, record, dry_run, way, finishing);
      } else if (way.undo && !finishing) {
        line = FileLine{"nothing to take back (that step left it as it was)"};
      }
      if (!line) continue;
      output.text += file->file + ": " + line->text + "\n";
      if (line->failed) output.status = 1;
    }
  });
  if (!whole) record.abandon_step();
  if (finishing && output.text.size() == opening && output.failure.empty()) {
    output.text += std::string("every file of it was already ") +
                   (way.undo ? "taken back" : "brought back") + "\n";
  }
  end_command(output, record);
}

// The folder's stack, and the lines of the record it skipped.
StepStack stack_of(const RecordSource& source, const std::string& folder, CommandOutput& output) {
  const RecordReading reading = read_record(source.text);
  output.warning = skipped_warning(reading.skipped, source.path);
  return step_stack(reading.lines, folder);
}

// Finishes the folder's newest step when it is an undo (or a redo) that stopped part-way. False
// when there is none to finish.
bool finish_stopped(FileSystem& files, const StepStack& stack, const std::string& folder,
                    ChangeRecord& record, bool dry_run, Direction way, CommandOutput& output) {
  if (!stack.unfinished) return false;
  const Step& stopped = stack.steps[*stack.unfinished];
  if ((stopped.kind == RunKind::undo) != way.undo || stopped.of.empty()) return false;
  const Step* step = stack.find(stopped.of.back());
  if (step == nullptr) return false;
  output.text += std::string(dry_run ? "Would finish the " : "Finishing the ") +
                 (way.undo ? "undo of " : "redo of ") + step_words(*step) + " in " +
                 quoted(folder) + ", which stopped part-way:\n";
  record.begin_step(stopped.kind, {step->key});
  move_step(files, *step, record, dry_run, way, true, output);
  return true;
}

}  // namespace

CommandOutput undo_last_step(FileSystem& files, const RecordSource& source,
                             const std::string& folder, ChangeRecord& record, bool dry_run) {
  CommandOutput output;
  const StepStack stack = stack_of(source, folder, output);
  if (finish_stopped(files, stack, folder, record, dry_run, {true}, output)) return output;
  std::vector<std::string> keys;
  for (auto at = stack.done.rbegin(); at != stack.done.rend(); ++at) {
    const Step& step = stack.steps[*at];
    keys.push_back(step.key);
    if (has_effect(files, step)) {
      output.text += std::string(dry_run ? "Would take back " : "Taking back ") + step_words(step) +
                     " in " + quoted(folder) + ":\n";
      record.begin_step(RunKind::undo, keys);
      move_step(files, step, record, dry_run, {true}, false, output);
      return output;
    }
    output.text += "Passed over " + step_words(step) +
                   ": it had no effect (its files hold what they held before it)\n";
  }
  if (!keys.empty() && !dry_run) {
    // The steps passed over count as taken back: no later --undo comes back to them.
    (void)unless_the_record_fails(output, [&] {
      record.begin_step(RunKind::undo, keys);
      record.open_step();
    });
  }
  end_command(output, record);
  if (stack.steps.empty()) {
    output.text += nothing_recorded("nothing to undo in ", folder, source);
  } else {
    output.text +=
        "nothing left to undo in " + quoted(folder) + ": every recorded step is taken back\n";
  }
  return output;
}

CommandOutput redo_last_undo(FileSystem& files, const RecordSource& source,
                             const std::string& folder, ChangeRecord& record, bool dry_run) {
  CommandOutput output;
  const StepStack stack = stack_of(source, folder, output);
  if (finish_stopped(files, stack, folder, record, dry_run, {false}, output)) return output;
  if (stack.redo.empty()) {
    end_command(output, record);
    if (stack.steps.empty()) {
      output.text = nothing_recorded("nothing to redo in ", folder, source);
    } else if (stack.cleared) {
      output.text = "nothing to redo in " + quoted(folder) + ": files were changed after " +
                    step_words(stack.steps[*stack.cleared]) + " was taken back\n";
    } else {
      output.text = "nothing to redo in " + quoted(folder) + ": no step is taken back\n";
    }
    return output;
  }
  const Step& step = stack.steps[stack.redo.back()];
  output.text = std::string(dry_run ? "Would bring back " : "Bringing back ") + step_words(step) +
                " in " + quoted(folder) + ":\n";
  record.begin_step(RunKind::redo, {step.key});
  move_step(files, step, record, dry_run, {false}, false, output);
  return output;
}

}  // namespace hw
