#include "program/record_commands.hpp"

#include <algorithm>
#include <vector>

#include "missions/catalogue.hpp"
#include "missions/mission_file.hpp"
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

// A file that holds neither what the run wrote nor what it found: someone changed it since. One
// that holds what the run found already is as the undo would leave it (a write the run recorded
// and then failed to make, or a change taken back by hand).
std::string left_alone(ShipSetting now, const FileChange& file, int& status) {
  if (now == file.before) return "already " + setting_words(now) + ", nothing to take back";
  status = 1;
  return "left alone: changed since (now " + setting_words(now) + ")";
}

// The part of a file failure's message after the file's name.
std::string reason_of(const MissionFileError& error, const std::string& file) {
  const std::string_view what = error.what();
  const std::string prefix = file + ": ";
  return std::string(what.starts_with(prefix) ? what.substr(prefix.size()) : what);
}

}  // namespace

CommandOutput undo_last_run(std::string_view record_text, const std::string& folder,
                            ChangeRecord& record, bool dry_run) {
  CommandOutput output;
  const std::vector<RecordedChange> changes = changes_in(record_text, folder);
  if (changes.empty()) {
    output.text = "nothing to undo in " + folder + "\n";
    return output;
  }
  const std::vector<FileChange> files = files_of_run(changes, changes.back().run);
  const auto first = std::find_if(changes.begin(), changes.end(), [&](const RecordedChange& c) {
    return c.run == changes.back().run;
  });
  output.text = std::string(dry_run ? "Would take back" : "Taking back") + " the run of " +
                first->time + " in " + folder + ":\n";

  for (const FileChange& file : files) {
    std::string line = file.file + ": ";
    if (file.before == file.after) {
      line += "nothing to take back (that run left it as it was)";
    } else if (dry_run) {
      const MissionInspection found = inspect_mission(file.file, file.craft_position);
      if (found.problem != MissionProblem::none) {
        line += "would fail: " + problem_text(found, file.craft_position);
        output.status = 1;
      } else if (found.setting != file.after) {
        line += left_alone(found.setting, file, output.status);
      } else {
        line += "would be " + setting_words(file.before) + " again";
      }
    } else {
      try {
        if (const std::optional<ShipSetting> now = replace_ship_setting(
                file.file, file.craft_position, file.after, file.before, record)) {
          line += left_alone(*now, file, output.status);
        } else {
          line += "taken back to " + setting_words(file.before);
        }
      } catch (const RecordError&) {
        throw;  // a change that cannot be recorded is not made, nor any after it
      } catch (const MissionFileError& error) {
        line += "not taken back: " + reason_of(error, file.file);
        output.status = 1;
      }
    }
    output.text += line + "\n";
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

CommandOutput restore_defaults(ChangeRecord& record, bool dry_run) {
  CommandOutput output;
  std::size_t changed = 0;
  for (const ListedMission& mission : inspect_all_missions()) {
    const MissionTarget& target = mission.target;
    const MissionInspection& found = mission.inspection;
    const std::string name = found.found_name;
    if (found.problem != MissionProblem::none) {
      output.text += name + ": not restored: " + problem_text(found, target.craft_position) + "\n";
      output.status = 1;
      continue;
    }
    const ShipSetting wanted = default_setting(target);
    if (found.setting == wanted) continue;
    const std::string change = setting_words(found.setting) + " -> " + setting_words(wanted);
    if (dry_run) {
      output.text += name;
      output.text += ": would be " + change + "\n";
      ++changed;
      continue;
    }
    try {
      if (const std::optional<ShipSetting> now =
              replace_ship_setting(name, target.craft_position, found.setting, wanted, record)) {
        output.text +=
            name + ": left alone: changed while restoring (now " + setting_words(*now) + ")\n";
        output.status = 1;
        continue;
      }
    } catch (const RecordError&) {
      throw;  // a change that cannot be recorded is not made, nor any after it
    } catch (const MissionFileError& error) {
      output.text += name + ": not restored: " + reason_of(error, name) + "\n";
      output.status = 1;
      continue;
    }
    output.text += name;
    output.text += ": " + change + "\n";
    ++changed;
  }
  record.end_batch();
  if (changed == 0 && output.status == 0) {
    output.text += "Every mission already has the setting the game ships with.\n";
  }
  return output;
}

}  // namespace hw
