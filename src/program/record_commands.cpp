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

namespace hw {

std::string skipped_warning(std::size_t skipped, std::string_view path) {
  if (skipped == 0) return {};
  if (skipped == 1) {
    return std::string(path) +
           ": 1 line was skipped: it is not a whole, well-formed line of the record";
  }
  return std::string(path) + ": " + std::to_string(skipped) +
         " lines were skipped: they are not whole, well-formed lines of the record";
}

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

// The column of what a run was: "restore defaults" and "undo of 14:02:11" fit it.
constexpr std::size_t kind_width = 16;

// "edit", "randomize", "restore defaults", "undo of 14:02:11", "redo of ...".
std::string kind_words(const HistoryRun& run) {
  const LocalTime when = local_time(run.time);
  const LocalTime of = local_time(run.of_time);
  const std::string of_words = run.of_time.empty()
                                   ? std::string("a run no longer recorded")
                                   : (of.date == when.date ? of.time : of.date + " " + of.time);
  std::string words;
  for (const RunKind kind : run.kinds) {
    if (!words.empty()) words += ", ";
    switch (kind) {
      case RunKind::edit:
        words += "edit";
        break;
      case RunKind::randomize:
        words += "randomize";
        break;
      case RunKind::restore:
        words += "restore defaults";
        break;
      case RunKind::undo:
        words += "undo of " + of_words;
        break;
      case RunKind::redo:
        words += "redo of " + of_words;
        break;
    }
  }
  return words;
}

}  // namespace

CommandOutput history_of(const RecordSource& source, const std::string& folder) {
  CommandOutput output;
  RecordReading reading = read_record(source.text);
  output.warning = skipped_warning(reading.skipped, source.path);
  const std::vector<HistoryRun> runs = history_runs(changes_in(std::move(reading.changes), folder));
  if (runs.empty()) {
    output.text = nothing_recorded("no recorded changes in ", folder, source);
    return output;
  }
  output.text = "Changes recorded in " + quoted(folder) + ", newest first:\n";
  for (const HistoryRun& run : runs) {
    const bool alike = std::all_of(run.files.begin(), run.files.end(), [&](const FileChange& file) {
      return file.after == run.files.front().after;
    });
    const std::size_t count = run.files.size();
    std::string kind = kind_words(run);
    if (kind.size() < kind_width) kind.resize(kind_width, ' ');
    output.text += "  " + local_time_text(run.time) + "  " + kind + "  " + std::to_string(count) +
                   (count == 1 ? " file   " : " files  ") +
                   (alike ? "set to " + setting_words(run.files.front().after)
                          : std::string("set to various craft")) +
                   "\n";
  }
  return output;
}

namespace {

// One mission's line of a restore of defaults; none when it already has its default.
std::optional<FileLine> restore_file(FileSystem& files, const ListedMission& mission,
                                     ChangeRecord& record, bool dry_run) {
  const int position = mission.target.craft_position;
  const MissionInspection& found = mission.inspection;
  if (found.problem != MissionProblem::none) {
    return FileLine{
        (dry_run ? "would not be restored: " : "not restored: ") + problem_text(found, position),
        true};
  }
  const ShipSetting wanted = default_setting(mission.target);
  if (found.setting == wanted) return std::nullopt;
  const std::string change = setting_words(found.setting) + " -> " + setting_words(wanted);
  if (dry_run) return FileLine{change};
  Replacement replaced;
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
  record.set_kind(RunKind::restore);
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
        ++changed;
      }
    }
  });
  end_command(output, record);
  if (changed == 0 && output.status == 0) {
    output.text += "Every mission already has the setting the game ships with.\n";
  } else if (dry_run) {
    output.text =
        "Nothing was written; --restore-defaults would make these changes:\n" + output.text;
  }
  return output;
}

}  // namespace hw
