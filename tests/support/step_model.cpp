/*
 * Models in memory what a folder's files and step record should hold after each run, and words the
 * lines that undo, redo and history should print. Changes before position_ in list_ are in effect,
 * and those from it on can be redone. history_ keeps the runs themselves, undos and redos
 * included, numbered from the same counter. stopped_ remembers an undo or redo that was killed, so
 * that the next run of the same kind finishes it before anything else.
 */
#include "support/step_model.hpp"

#include <algorithm>

namespace hw::test {

void StepModel::change(RunKind kind, const std::vector<ModelWrite>& writes,
                       std::optional<std::size_t> stop_at, bool killed) {
  Recorded step{next_number_++, kind, 0, {}};
  Change change{step.number, {}};
  for (std::size_t i = 0; i < writes.size(); ++i) {
    // The setting before is read from the model at this moment, so a file written twice in one
    // change gets two linked lines. The file must already be known, or at() throws.
    const FileStep file{writes[i].file, files_.at(writes[i].file), writes[i].after};
    change.files.push_back(file);
    step.lines.push_back(file);
    // The line is recorded before the file is written. With three writes and a stop at 1, files 0
    // and 1 are recorded, only file 0 changes, and file 2 leaves no trace.
    if (stop_at && i == *stop_at) break;
    files_[file.file] = file.after;
  }
  step.finished = !killed;
  // An undo that stopped part-way leaves its step in effect once a new change comes: the files it
  // had not reached are taken back when that step's turn comes again.
  if (stopped_ && stopped_->undo && position_ < list_.size() &&
      list_[position_].number == stopped_->change) {
    recorded(list_[position_].number)->taken_back = false;
    // The killed undo had already moved position_ back to this step. With two steps and the second
    // one's undo killed, position_ goes from 1 to 2 again, so the resize below keeps both.
    ++position_;
  }
  // A new change drops those that were taken back, so they can no longer be redone; their runs
  // stay in history_.
  list_.resize(position_);
  list_.push_back(change);
  position_ = list_.size();
  stopped_.reset();
  history_.push_back(step);
}

// The callers use the result directly, so each change in list_ needs its entry in history_.
// trimmed keeps to this by filtering both by the same numbers.
StepModel::Recorded* StepModel::recorded(std::size_t number) {
  for (Recorded& step : history_) {
    if (step.number == number) return &step;
  }
  return nullptr;
}

bool StepModel::has_effect(const Change& change) const {
  return std::any_of(change.files.begin(), change.files.end(), [&](const FileStep& file) {
    // A file edited since also counts: changed from A to B and now at C, it still makes the step
    // worth undoing, and move then reports it as left alone.
    return file.before != file.after && files_.at(file.file) != file.before;
  });
}

// The files of `change` moved one way, each line as the command prints it.
std::vector<std::string> StepModel::move(const Change& change, bool undo, bool dry_run,
                                         bool finishing, std::optional<std::size_t> kill_at,
                                         Recorded& step, int& status) {
  std::vector<std::string> lines;
  std::vector<FileStep> order = change.files;
  // Backwards, so that a file written twice unwinds properly: A to B to C goes from C to B and
  // then to A.
  if (undo) std::reverse(order.begin(), order.end());
  std::size_t written = 0;
  for (const FileStep& file : order) {
    const ShipSetting from = undo ? file.after : file.before;
    const ShipSetting to = undo ? file.before : file.after;
    const ShipSetting now = files_.at(file.file);
    std::string line = file.file + ": ";
    if (file.before == file.after) {
      // A file the step left as it was is mentioned only by a plain undo.
      if (!undo || finishing) continue;
      line += "nothing to take back (that step left it as it was)";
    } else if (now == from) {
      if (!dry_run) {
        step.lines.push_back({file.file, from, to});
        // Only files about to be written are counted, and the line is already recorded by then. A
        // kill at 0 therefore records the first such file but leaves it and the rest unchanged.
        if (kill_at && written++ == *kill_at) {
          step.finished = false;
          return lines;
        }
        files_[file.file] = to;
      }
      line += dry_run ? "would be " + setting_words(to) + " again"
                      : (undo ? "taken back to " : "brought back to ") + setting_words(to);
    } else if (now == to) {
      // When finishing, files that already hold the target setting are passed over in silence.
      if (finishing) continue;
      line +=
          "already " + setting_words(now) + ", nothing to " + (undo ? "take back" : "bring back");
    } else {
      // The file holds neither setting of this step, so it is not overwritten. The status becomes
      // 1, but the other files are still moved.
      line += "left alone: changed since (now " + setting_words(now) + ")";
      status = 1;
    }
    lines.push_back(line);
  }
  if (finishing && lines.empty()) {
    lines.push_back(std::string("every file of it was already ") +
                    (undo ? "taken back" : "brought back"));
  }
  return lines;
}

namespace {

void append(std::vector<std::string>& to, const std::vector<std::string>& lines) {
  to.insert(to.end(), lines.begin(), lines.end());
}

}  // namespace

std::vector<std::string> StepModel::undo(bool dry_run, std::optional<std::size_t> kill_at,
                                         int& status) {
  status = 0;
  std::vector<std::string> lines;
  const std::string in = " in " + folder;
  Recorded step{next_number_, RunKind::undo, 0, {}};
  // Called after move, which may have cleared `finished`; a killed run is then noted as stopped
  // again. A dry run returns at once and uses up no number.
  const auto record = [&](std::size_t of) {
    if (dry_run) return;
    step.of = of;
    ++next_number_;
    stopped_.reset();
    if (!step.finished) stopped_ = Stopped{true, of};
    history_.push_back(step);
  };
  if (stopped_ && stopped_->undo) {
    const auto change = std::find_if(list_.begin(), list_.end(),
                                     [&](const Change& c) { return c.number == stopped_->change; });
    // position_ stays as it is on this path, since the undo that stopped had moved it already.
    lines.push_back(std::string(dry_run ? "Would finish" : "Finishing") + " the undo of step " +
                    std::to_string(change->number) + in + ", which stopped part-way:");
    append(lines, move(*change, true, dry_run, true, kill_at, step, status));
    record(change->number);
    return lines;
  }
  std::size_t at = position_;
  std::optional<std::size_t> of;
  // Goes back from the latest change in effect to the first that still has an effect. With
  // position_ 3, if the third step has none and the second has, position_ ends at 1 and both are
  // marked taken back.
  while (at > 0) {
    const Change& change = list_[--at];
    of = change.number;
    if (!dry_run) recorded(change.number)->taken_back = true;
    if (has_effect(change)) {
      lines.push_back(std::string(dry_run ? "Would take back" : "Taking back") + " step " +
                      std::to_string(change.number) + in + ":");
      append(lines, move(change, true, dry_run, false, kill_at, step, status));
      if (!dry_run) position_ = at;
      record(change.number);
      return lines;
    }
    lines.push_back("Passed over step " + std::to_string(change.number) +
                    ": it had no effect (its files hold what they held before it)");
  }
  // Every step was passed over: the run is still recorded, under the oldest step looked at. With
  // nothing in effect to begin with, `of` is empty and no run is recorded.
  if (of) {
    if (!dry_run) position_ = 0;
    record(*of);
  }
  lines.push_back(history_.empty()
                      ? "nothing to undo" + in
                      : "nothing left to undo" + in + ": every recorded step is taken back");
  return lines;
}

std::vector<std::string> StepModel::redo(bool dry_run, std::optional<std::size_t> kill_at,
                                         int& status) {
  status = 0;
  std::vector<std::string> lines;
  const std::string in = " in " + folder;
  Recorded step{next_number_, RunKind::redo, 0, {}};
  const bool finishing = stopped_ && !stopped_->undo;
  if (!finishing && position_ == list_.size()) {
    lines.push_back(history_.empty() ? "nothing to redo" + in : "nothing to redo" + in);
    return lines;
  }
  // The first change not in effect. After a killed undo this is the step it was taking back, so
  // redo restores the files that the undo had reached.
  const Change* change = &list_[position_];
  if (finishing) {
    // Looked up by number, because the redo that stopped had already moved position_ past it; for
    // the same reason position_ is not advanced again below.
    change = &*std::find_if(list_.begin(), list_.end(),
                            [&](const Change& c) { return c.number == stopped_->change; });
    lines.push_back(std::string(dry_run ? "Would finish" : "Finishing") + " the redo of step " +
                    std::to_string(change->number) + in + ", which stopped part-way:");
  } else {
    lines.push_back(std::string(dry_run ? "Would bring back" : "Bringing back") + " step " +
                    std::to_string(change->number) + in + ":");
  }
  append(lines, move(*change, false, dry_run, finishing, kill_at, step, status));
  if (dry_run) return lines;
  if (!finishing) ++position_;
  recorded(change->number)->taken_back = false;
  step.of = change->number;
  ++next_number_;
  stopped_.reset();
  if (!step.finished) stopped_ = Stopped{false, change->number};
  history_.push_back(step);
  return lines;
}

void StepModel::trimmed(const std::set<std::size_t>& kept) {
  std::size_t in_effect = 0;
  // Counted before the list shrinks: with three steps in effect and the first of them dropped,
  // position_ becomes 2.
  for (std::size_t i = 0; i < position_; ++i) in_effect += kept.count(list_[i].number);
  std::erase_if(list_, [&](const Change& change) { return !kept.contains(change.number); });
  position_ = in_effect;
  std::erase_if(history_, [&](const Recorded& step) { return !kept.contains(step.number); });
}

namespace {

std::string kind_words(RunKind kind) {
  switch (kind) {
    case RunKind::edit:
      return "edit";
    case RunKind::randomize:
      return "randomize";
    case RunKind::beams:
      return "tractor beams added";
    case RunKind::restore:
      return "restore defaults";
    case RunKind::set:
      return "set";
    case RunKind::beam:
      return "beam";
    case RunKind::undo:
      // Undo and redo end in a space because history adds the step's number.
      return "undo of step ";
    case RunKind::redo:
      return "redo of step ";
  }
  return {};
}

}  // namespace

std::vector<std::string> StepModel::history() const {
  std::vector<std::string> lines;
  for (auto step = history_.rbegin(); step != history_.rend(); ++step) {
    // A file's lines taken together, in the order first written.
    std::vector<FileStep> files;
    for (const FileStep& line : step->lines) {
      const auto same = std::find_if(files.begin(), files.end(),
                                     [&](const FileStep& f) { return f.file == line.file; });
      if (same == files.end()) {
        files.push_back(line);
      } else {
        // Keeps the first setting before and the last one after, so A to B and B to C count as one
        // file going from A to C.
        same->after = line.after;
      }
    }
    std::string words = kind_words(step->kind);
    if (is_undo_or_redo(step->kind)) words += std::to_string(step->of);
    std::string setting = "set to various craft";
    const auto all = [&](auto&& same) {
      return std::all_of(files.begin(), files.end(), [&](const FileStep& f) { return same(f); });
    };
    if (files.empty()) {
      setting = "no file changed";
    } else if (all([&](const FileStep& f) { return f.after == files[0].after; })) {
      setting = "set to " + setting_words(files[0].after);
    } else if (all([](const FileStep& f) { return f.before.craft == f.after.craft; }) &&
               all([&](const FileStep& f) { return f.after.beam == files[0].after.beam; })) {
      setting = files[0].after.beam != 0 ? "given a tractor beam" : "tractor beam taken away";
    }
    std::string line = "step " + std::to_string(step->number) + " " + words + " " +
                       std::to_string(files.size()) + (files.size() == 1 ? " file " : " files ") +
                       setting;
    if (step->taken_back) line += " (taken back)";
    if (!step->finished) line += " (stopped part-way)";
    lines.push_back(line);
  }
  return lines;
}

}  // namespace hw::test
