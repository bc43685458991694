#include "program/run_stack.hpp"

#include <algorithm>
#include <unordered_map>

namespace hw {
namespace {

bool is_change(RunKind kind) {
  return kind != RunKind::undo && kind != RunKind::redo;
}

void add_kind(std::vector<RunKind>& kinds, RunKind kind) {
  if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) kinds.push_back(kind);
}

// Folds one line into a run's files, oldest line first: a file's first line gives what it held
// before, its last what it holds after.
FileChange& fold(std::vector<FileChange>& files, const RecordedChange& line) {
  auto same = std::find_if(files.begin(), files.end(), [&](const FileChange& file) {
    return file.file == line.file && file.craft_position == line.craft_position;
  });
  if (same == files.end()) {
    files.insert(files.begin(), {line.file, line.craft_position, line.before, line.after});
    return files.front();
  }
  same->after = line.after;
  // The most recently changed first.
  std::rotate(files.begin(), same, same + 1);
  return files.front();
}

}  // namespace

std::vector<RecordedChange> changes_in(std::vector<RecordedChange> changes,
                                       const std::string& folder) {
  std::erase_if(changes, [&](const RecordedChange& change) { return change.folder != folder; });
  return changes;
}

std::vector<ChangeRun> change_runs(const std::vector<RecordedChange>& changes) {
  std::vector<ChangeRun> runs;
  std::unordered_map<std::string, std::size_t> index;
  for (std::size_t at = 0; at < changes.size(); ++at) {
    const RecordedChange& line = changes[at];
    if (!is_change(line.kind)) continue;
    const auto [place, added] = index.try_emplace(line.run, runs.size());
    if (added) runs.push_back({line.run, line.time, {}, {}, 0, std::nullopt});
    ChangeRun& run = runs[place->second];
    add_kind(run.kinds, line.kind);
    fold(run.files, line).taken_back = false;
    run.newest_line = at;
  }
  // An undo or a redo reaches the files of the run it names; the newest one decides.
  for (std::size_t at = 0; at < changes.size(); ++at) {
    const RecordedChange& line = changes[at];
    if (is_change(line.kind)) continue;
    const auto place = index.find(line.of_run);
    if (place == index.end()) continue;
    ChangeRun& run = runs[place->second];
    for (FileChange& file : run.files) {
      if (file.file != line.file || file.craft_position != line.craft_position) continue;
      file.taken_back = line.kind == RunKind::undo;
    }
    if (line.kind == RunKind::undo) run.undone_at = at;
  }
  std::sort(runs.begin(), runs.end(),
            [](const ChangeRun& a, const ChangeRun& b) { return a.newest_line > b.newest_line; });
  return runs;
}

std::vector<HistoryRun> history_runs(const std::vector<RecordedChange>& changes) {
  std::vector<HistoryRun> runs;
  std::vector<std::size_t> newest;
  std::unordered_map<std::string, std::size_t> index;
  for (std::size_t at = 0; at < changes.size(); ++at) {
    const RecordedChange& line = changes[at];
    const auto [place, added] = index.try_emplace(line.run, runs.size());
    if (added) {
      runs.push_back({line.run, line.time, {}, {}, {}});
      newest.push_back(0);
    }
    HistoryRun& run = runs[place->second];
    add_kind(run.kinds, line.kind);
    if (!is_change(line.kind) && run.of_time.empty()) {
      const auto of = std::find_if(changes.begin(), changes.end(),
                                   [&](const RecordedChange& c) { return c.run == line.of_run; });
      if (of != changes.end()) run.of_time = of->time;
    }
    fold(run.files, line);
    newest[place->second] = at;
  }
  std::vector<std::size_t> order(runs.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(),
            [&](std::size_t a, std::size_t b) { return newest[a] > newest[b]; });
  std::vector<HistoryRun> sorted;
  sorted.reserve(runs.size());
  for (const std::size_t i : order) sorted.push_back(std::move(runs[i]));
  return sorted;
}

RedoChoice run_to_redo(const std::vector<ChangeRun>& runs,
                       const std::vector<RecordedChange>& changes) {
  RedoChoice choice;
  for (const ChangeRun& run : runs) {
    const bool some_taken_back = std::any_of(
        run.files.begin(), run.files.end(), [](const FileChange& file) { return file.taken_back; });
    if (!some_taken_back || !run.undone_at) continue;
    if (choice.run == nullptr || *run.undone_at > *choice.run->undone_at) choice.run = &run;
  }
  if (choice.run == nullptr) return choice;
  const auto after = changes.begin() + static_cast<std::ptrdiff_t>(*choice.run->undone_at);
  choice.blocked = std::any_of(after, changes.end(),
                               [](const RecordedChange& line) { return is_change(line.kind); });
  return choice;
}

}  // namespace hw
