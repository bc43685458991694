#include "program/record_commands.hpp"

#include <algorithm>
#include <optional>
#include <vector>

#include "missions/catalogue.hpp"
#include "missions/mission_file.hpp"
#include "missions/mission_file_error.hpp"
#include "program/mission_list.hpp"

namespace hw {
namespace {

// The changes of one run to one file, taken together: what it held before the first and after
// the last.
struct FileChange {
  std::string file;
  int craft_position = 0;
  ShipSetting before;
  ShipSetting after;
};

std::vector<RecordedChange> changes_in(std::string_view record_text, const std::string& folder) {
  std::vector<RecordedChange> changes = parse_record(record_text);
  std::erase_if(changes, [&](const RecordedChange& change) { return change.folder != folder; });
  return changes;
}

// The files a run changed, the most recently changed first.
std::vector<FileChange> files_of_run(const std::vector<RecordedChange>& changes,
                                     std::string_view run) {
  std::vector<FileChange> files;
  for (auto change = changes.rbegin(); change != changes.rend(); ++change) {
    if (change->run != run) continue;
    auto same = std::find_if(files.begin(), files.end(), [&](const FileChange& file) {
      return file.file == change->file && file.craft_position == change->craft_position;
    });
    if (same == files.end()) {
      files.push_back({change->file, change->craft_position, change->before, change->after});
    } else {
      same->before = change->before;  // an older change of the same run: its bytes came first
    }
  }
  return files;
}

// One file's line of an undo or a restore, and whether it makes the command fail.
struct FileLine {
  std::string text;
  bool failed = false;
};

// A file that holds neither what the run wrote nor what it found: someone changed it since. One
// that holds what the run found already is as the undo would leave it (a write the run recorded
// and then failed to make, or a change taken back by hand).
FileLine left_alone(ShipSetting now, const FileChange& file) {
  if (now == file.before) return {"already " + setting_words(now) + ", nothing to take back"};
  return {"left alone: changed since (now " + setting_words(now) + ")", true};
}

// A failure of the mission file is told on its line and the others go on; a change that cannot
// be recorded is not made, nor any after it.
template <typename Write>
std::optional<FileLine> unless_it_fails(std::string_view failed_words, Write&& write) {
  try {
    write();
  } catch (const MissionFileError& error) {
    if (error.kind() == FailedFile::record) throw;
    return FileLine{std::string(failed_words) + error.action_and_reason(), true};
  }
  return std::nullopt;
}

FileLine undo_file(FileSystem& files, const FileChange& file, ChangeRecord& record, bool dry_run) {
  if (file.before == file.after) return {"nothing to take back (that run left it as it was)"};
  if (dry_run) {
    const MissionInspection found = inspect_mission(files, file.file, file.craft_position);
    if (found.problem != MissionProblem::none) {
      return {"would fail: " + problem_text(found, file.craft_position), true};
    }
    if (found.setting != file.after) return left_alone(found.setting, file);
    return {"would be " + setting_words(file.before) + " again"};
  }
  Replacement replaced;
  if (std::optional<FileLine> failed = unless_it_fails("not taken back: ", [&] {
        replaced = replace_ship_setting(files, file.file, file.craft_position, file.after,
                                        file.before, record);
      })) {
    return *failed;
  }
  if (replaced.outcome == Replacement::left_alone) return left_alone(replaced.found, file);
  return {"taken back to " + setting_words(file.before)};
}

}  // namespace

CommandOutput undo_last_run(FileSystem& files, std::string_view record_text,
                            const std::string& folder, ChangeRecord& record, bool dry_run) {
  CommandOutput output;
  const std::vector<RecordedChange> changes = changes_in(record_text, folder);
  if (changes.empty()) {
    output.text = "nothing to undo in " + folder + "\n";
    return output;
  }
  const std::vector<FileChange> changed = files_of_run(changes, changes.back().run);
  const auto first = std::find_if(changes.begin(), changes.end(), [&](const RecordedChange& c) {
    return c.run == changes.back().run;
  });
  output.text = std::string(dry_run ? "Would take back" : "Taking back") + " the run of " +
                first->time + " in " + folder + ":\n";
  for (const FileChange& file : changed) {
    const FileLine line = undo_file(files, file, record, dry_run);
    output.text += file.file + ": " + line.text + "\n";
    if (line.failed) output.status = 1;
  }
  record.end_batch();
  return output;
}

CommandOutput history_of(std::string_view record_text, const std::string& folder) {
  CommandOutput output;
  const std::vector<RecordedChange> changes = changes_in(record_text, folder);
  if (changes.empty()) {
    output.text = "no recorded changes in " + folder + "\n";
    return output;
  }
  output.text = "Changes recorded in " + folder + ", newest first:\n";
  std::vector<std::string> shown;
  for (auto change = changes.rbegin(); change != changes.rend(); ++change) {
    if (std::find(shown.begin(), shown.end(), change->run) != shown.end()) continue;
    shown.push_back(change->run);
    const std::vector<FileChange> files = files_of_run(changes, change->run);
    const auto first = std::find_if(changes.begin(), changes.end(),
                                    [&](const RecordedChange& c) { return c.run == change->run; });
    const bool alike = std::all_of(files.begin(), files.end(), [&](const FileChange& file) {
      return file.after == files.front().after;
    });
    const std::size_t count = files.size();
    output.text += "  " + first->time + "  " + std::to_string(count) +
                   (count == 1 ? " file   " : " files  ") +
                   (alike ? "set to " + setting_words(files.front().after)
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
    return FileLine{"not restored: " + problem_text(found, position), true};
  }
  const ShipSetting wanted = default_setting(mission.target);
  if (found.setting == wanted) return std::nullopt;
  const std::string change = setting_words(found.setting) + " -> " + setting_words(wanted);
  if (dry_run) return FileLine{"would be " + change};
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
  record.end_batch();
  if (changed == 0 && output.status == 0) {
    output.text += "Every mission already has the setting the game ships with.\n";
  }
  return output;
}

}  // namespace hw
