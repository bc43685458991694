/*
 * Tells a folder's recorded history, moves to the folder of the newest step when the current one
 * holds no mission, and sets missions back to their defaults. History only reads: the record's
 * text is parsed into lines, these are gathered into the folder's step stack, and each step
 * becomes one line of text. Restoring inspects the missions, then writes each differing one
 * through the change record, between the start of a step and the end of its batch. Nothing is
 * printed here: text, warning, failure and exit status go back to the caller in a CommandOutput.
 */
#include "program/record_commands.hpp"

#include <algorithm>
#include <optional>
#include <vector>

#include "missions/catalogue.hpp"
#include "missions/mission_file.hpp"
#include "missions/mission_file_error.hpp"
#include "missions/record_location.hpp"
#include "program/mission_list.hpp"
#include "program/record_command_lines.hpp"
#include "program/run_stack.hpp"
#include "text/local_time.hpp"
#include "text/quoted_argument.hpp"
#include "text/terminal_text.hpp"

namespace hw {

// An empty result leaves CommandOutput::warning empty, so a record without skipped lines gives no
// warning.
std::string skipped_warning(std::size_t skipped, std::string_view path) {
  if (skipped == 0) return {};
  if (skipped == 1) {
    return text::printable_path(path) +
           ": 1 line was skipped: it is not a whole, well-formed line of the record";
  }
  return text::printable_path(path) + ": " + std::to_string(skipped) +
         " lines were skipped: they are not whole, well-formed lines of the record";
}

// `opening` has to end in a space, as the quoted folder follows it directly. Both endings close
// with a newline, so callers can use the text as it is.
std::string nothing_recorded(std::string_view opening, const std::string& folder,
                             const RecordSource& source) {
  std::string text = std::string(opening) + quoted(folder) + "\n";
  if (source.path.empty()) {
    return text + "(the environment names no home for the record: " +
           std::string(platform::record_location()) + ")\n";
  }
  return text + "(the record " + quoted(source.path) +
         " holds no change made there; it knows a folder by its absolute path, so a folder "
         "renamed or moved since its changes is new to it)\n";
}

namespace {

// The columns of a step's number and of what it was.
constexpr std::size_t number_width = 10;
// "undo of step 14 (21:14:03)" has 26 characters and fits; with a date in it the text is longer
// and pushes the rest of its line to the right.
constexpr std::size_t kind_width = 28;

// Text longer than `width` is kept whole, not cut.
std::string padded(std::string text, std::size_t width) {
  if (text.size() < width) text.resize(width, ' ');
  return text;
}

// "edit", "tractor beams added", "undo of step 14 (21:14:03)", ...
std::string kind_words(const StepStack& stack, const Step& step) {
  // An undo or redo is named by the last key of `of`, the step it writes; keys before that are
  // steps an undo passed over. The date is added only when the two steps fall on different local
  // days.
  if (!is_undo_or_redo(step.kind)) return std::string(run_kind_name(step.kind));
  const std::string words = step.kind == RunKind::undo ? "undo of " : "redo of ";
  const Step* of = step.of.empty() ? nullptr : stack.find(step.of.back());
  if (of == nullptr) return words + "a step no longer recorded";
  const LocalTime when = local_time(step.time);
  const LocalTime then = local_time(of->time);
  return words + "step " + std::to_string(of->number) + " (" +
         (then.date == when.date ? then.time : then.date + " " + then.time) + ")";
}

// What the step's files were set to.
std::string setting_of(const Step& step) {
  // A step can be opened and hold no file, as when an undo only passed over steps without effect.
  // The return also makes front() below valid.
  if (step.files.empty()) return "no file changed";
  const auto alike = [&](auto&& same) {
    return std::all_of(step.files.begin(), step.files.end(), [&](const FileChange& file) {
      return same(file.after, step.files.front().after);
    });
  };
  if (alike([](ShipSetting a, ShipSetting b) { return a == b; })) {
    return "set to " + setting_words(step.files.front().after);
  }
  // Files with different craft can still share a beam change: if craft 4 and craft 7 both stay and
  // both go from beam 0 to 1, the whole settings differ, yet the step reads "given a tractor
  // beam".
  const bool beams_only =
      std::all_of(step.files.begin(), step.files.end(),
                  [](const FileChange& f) { return f.before.craft == f.after.craft; });
  if (beams_only && alike([](ShipSetting a, ShipSetting b) { return a.beam == b.beam; })) {
    return step.files.front().after.beam != 0 ? "given a tractor beam" : "tractor beam taken away";
  }
  return "set to various craft";
}

std::string history_line(const StepStack& stack, const Step& step) {
  const std::size_t count = step.files.size();
  std::string line = "  " + local_time_text(step.time) + "  " +
                     padded("step " + std::to_string(step.number), number_width) +
                     padded(kind_words(stack, step), kind_width) + "  " + std::to_string(count) +
                     (count == 1 ? " file   " : " files  ") + setting_of(step);
  // The two marks are independent: a change that stopped part-way and was undone later carries
  // both.
  if (step.taken_back) line += "  (taken back)";
  if (!step.finished) line += "  (stopped part-way)";
  return line + "\n";
}

}  // namespace

// The warning is set before the empty case returns, so skipped lines are told even when no step is
// found. An empty history leaves the status at 0.
CommandOutput history_of(const RecordSource& source, const std::string& folder) {
  CommandOutput output;
  const RecordReading reading = read_record(source.text);
  output.warning = skipped_warning(reading.skipped, source.path);
  const StepStack stack = step_stack(reading.lines, folder);
  if (stack.steps.empty()) {
    output.text = nothing_recorded("no recorded changes in ", folder, source);
    return output;
  }
  output.text = "Changes recorded in " + quoted(folder) + ", newest first:\n";
  for (auto step = stack.steps.rbegin(); step != stack.steps.rend(); ++step) {
    output.text += history_line(stack, *step);
  }
  return output;
}

// False when a mission is already here, when the record gives no folder, or when the folder cannot
// be entered.
bool enter_newest_step_folder(FileSystem& files, std::string_view record_text) {
  if (holds_a_mission(files.folder_names())) return false;
  const std::optional<std::string> folder = newest_step_folder(record_text);
  return folder && files.change_folder(*folder).ok();
}

namespace {

// One mission's line of a restore of defaults; none when it already has its default.
std::optional<FileLine> restore_file(FileSystem& files, const ListedMission& mission,
                                     ChangeRecord& record, bool dry_run) {
  const int position = mission.target.craft_position;
  const MissionInspection& found = mission.inspection;
  // A mission with a problem is told and not written; its line counts as failed, but the others go
  // on.
  if (found.problem != MissionProblem::none) {
    return FileLine{
        (dry_run ? "would not be restored: " : "not restored: ") + problem_text(found, position),
        true};
  }
  const ShipSetting wanted = default_setting(mission.target);
  if (found.setting == wanted) return std::nullopt;
  const std::string change = setting_words(found.setting) + " -> " + setting_words(wanted);
  // A dry run ends here, before the record or the file is touched.
  if (dry_run) return FileLine{change};
  Replacement replaced;
  // The setting found at inspection is passed as the expected one, so a file that has changed
  // since comes back as left_alone. A failure of the record passes through here and ends the loop
  // in restore_defaults.
  if (std::optional<FileLine> failed = unless_it_fails("not restored: ", [&] {
        replaced =
            replace_ship_setting(files, found.found_name, position, found.setting, wanted, record);
      })) {
    return failed;
  }
  if (replaced.outcome == Replacement::left_alone) {
    return FileLine{
        "left alone: changed while restoring (now " + setting_words(replaced.found) + ")", true};
  }
  return FileLine{change};
}

}  // namespace

CommandOutput restore_defaults(FileSystem& files, ChangeRecord& record, bool dry_run) {
  CommandOutput output;
  std::size_t changed = 0;
  // Done in a dry run too, though no batch is begun and no file written then.
  record.begin_step(RunKind::restore);
  (void)unless_the_record_fails(output, [&] {
    // Under the lock from the first look, so no other copy changes a file between it and the
    // write.
    if (!dry_run) record.begin_batch();
    for (const ListedMission& mission : inspect_all_missions(files)) {
      const std::optional<FileLine> line = restore_file(files, mission, record, dry_run);
      if (!line) continue;
      output.text += mission.inspection.found_name + ": " + line->text + "\n";
      if (line->failed) {
        output.status = 1;
      } else {
        // In a dry run this counts the changes that would be made.
        ++changed;
      }
    }
  });
  // Reached after a failure of the record as well, so the batch is ended on that path too; the
  // first failure's text is kept.
  end_command(output, record);
  // Both tests are needed: with no change but one unreadable mission the status is 1, and this
  // sentence would be untrue.
  if (changed == 0 && output.status == 0) {
    output.text += "Every mission already has the setting the game ships with.\n";
  } else if (dry_run) {
    output.text =
        "Nothing was written; --restore-defaults would make these changes:\n" + output.text;
  }
  return output;
}

}  // namespace hw
