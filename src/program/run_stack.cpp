#include "program/run_stack.hpp"

#include <algorithm>
#include <unordered_map>

#include "text/local_time.hpp"

namespace hw {
namespace {

// Folds a file line into its step: a file's first line gives what it held before, its last what
// it holds after.
void fold(std::vector<FileChange>& files, const RecordLine& line) {
  const auto same = std::find_if(files.begin(), files.end(), [&](const FileChange& file) {
    return file.file == line.file && file.craft_position == line.craft_position;
  });
  if (same == files.end()) {
    files.push_back({line.file, line.craft_position, line.before, line.after});
  } else {
    same->after = line.after;
  }
}

// The steps of `folder` from its lines, with the numbers the older runs are read with (counted
// over the whole record, as the step after them was numbered).
struct Gathered {
  std::vector<Step> steps;
  std::unordered_map<std::string, std::size_t> index;
};

Gathered gather(const std::vector<RecordLine>& lines, std::string_view folder) {
  Gathered gathered;
  std::unordered_map<std::string_view, std::size_t> older_numbers;
  for (const RecordLine& line : lines) {
    std::size_t number = 0;
    if (line.older_format) {
      number = older_numbers.try_emplace(line.step, older_numbers.size() + 1).first->second;
    }
    if (line.folder != folder) continue;
    auto at = gathered.index.find(line.step);
    if (at == gathered.index.end()) {
      // A step of today's format starts with its opening line; a line without one is not read.
      if (!line.older_format && line.type != LineType::open) continue;
      Step step;
      step.key = line.step;
      step.number = line.older_format ? number : *step_number_of(line.step);
      step.time = line.time;
      step.kind = line.kind;
      step.of = line.of;
      step.finished = line.older_format;
      at = gathered.index.emplace(line.step, gathered.steps.size()).first;
      gathered.steps.push_back(std::move(step));
    }
    Step& step = gathered.steps[at->second];
    if (line.type == LineType::close) step.finished = true;
    if (line.type == LineType::file) fold(step.files, line);
  }
  return gathered;
}

}  // namespace

const Step* StepStack::find(const std::string& key) const {
  const auto at = places.find(key);
  return at == places.end() ? nullptr : &steps[at->second];
}

StepStack step_stack(const std::vector<RecordLine>& lines, std::string_view folder) {
  Gathered gathered = gather(lines, folder);
  StepStack stack;
  stack.steps = std::move(gathered.steps);
  stack.places = std::move(gathered.index);
  // The change an undo that stopped part-way was taking back: a new change after it leaves that
  // change in effect, so that the files the undo had not reached are taken back in their turn.
  // (A plain index: GCC's -O2 takes an optional here for one read before it is set.)
  constexpr std::size_t none = static_cast<std::size_t>(-1);
  std::size_t partly_taken_back = none;
  for (std::size_t s = 0; s < stack.steps.size(); ++s) {
    const Step& step = stack.steps[s];
    if (!is_undo_or_redo(step.kind)) {
      if (partly_taken_back != none) {
        stack.steps[partly_taken_back].taken_back = false;
        std::erase(stack.redo, partly_taken_back);
        partly_taken_back = none;
      }
      if (!stack.redo.empty()) stack.cleared = stack.redo.back();
      stack.redo.clear();
      continue;
    }
    partly_taken_back = none;
    for (const std::string& key : step.of) {
      const auto named = stack.places.find(key);
      if (named == stack.places.end() || named->second >= s) continue;
      Step& target = stack.steps[named->second];
      if (is_undo_or_redo(target.kind) || target.taken_back == (step.kind == RunKind::undo)) {
        continue;  // an older format's undo continued, or a redo of a step in effect
      }
      target.taken_back = step.kind == RunKind::undo;
      if (target.taken_back) {
        stack.redo.push_back(named->second);
      } else if (const auto in_redo =
                     std::find(stack.redo.rbegin(), stack.redo.rend(), named->second);
                 in_redo != stack.redo.rend()) {
        stack.redo.erase(std::next(in_redo).base());  // the last, but for an older format's order
      }
    }
    // An undo stopped part-way, this one or the one it went on with.
    if (step.kind == RunKind::undo && !step.finished && !step.of.empty()) {
      const auto named = stack.places.find(step.of.back());
      if (named != stack.places.end() && named->second < s &&
          !is_undo_or_redo(stack.steps[named->second].kind) &&
          stack.steps[named->second].taken_back) {
        partly_taken_back = named->second;
      }
    }
  }
  for (std::size_t s = 0; s < stack.steps.size(); ++s) {
    const Step& step = stack.steps[s];
    if (!is_undo_or_redo(step.kind) && !step.taken_back) stack.done.push_back(s);
  }
  if (!stack.steps.empty() && is_undo_or_redo(stack.steps.back().kind) &&
      !stack.steps.back().finished) {
    stack.unfinished = stack.steps.size() - 1;
  }
  return stack;
}

std::string step_words(const Step& step) {
  return "step " + std::to_string(step.number) + " (" + local_time_text(step.time) + ")";
}

}  // namespace hw
