// The steps of one mission folder as the change record tells them, worked out as a stack the way
// players know it from editors: --undo takes back the newest step not taken back, --redo brings
// back the newest one taken back while no new change came after it. Read from the record alone:
// what the files hold now is asked of the caller, and decides only what happens to each file.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "missions/record_lines.hpp"

namespace hw {

// What one step did to one file, its lines taken together: what the file held before the first
// and after the last.
struct FileChange {
  std::string file;
  int craft_position = 0;
  ShipSetting before;
  ShipSetting after;
};

struct Step {
  std::string key;         // as the record names it
  std::size_t number = 0;  // as a person reads it: "step 14"
  std::string time;        // of its first line, UTC
  RunKind kind = RunKind::edit;
  std::vector<std::string> of;    // an undo's or redo's steps; the last is the one it writes
  std::vector<FileChange> files;  // in the order first written
  bool finished = false;          // its closing line was written (older runs always are)
  bool taken_back = false;        // a change that an undo has taken back and no redo brought back
};

struct StepStack {
  std::vector<Step> steps;  // of the folder, oldest first
  // Changes in effect, oldest first: --undo takes back from the end.
  std::vector<std::size_t> done;
  // Changes taken back that --redo may bring back, the next one last.
  std::vector<std::size_t> redo;
  // The change taken back most recently before a new change came and cleared `redo`.
  std::optional<std::size_t> cleared;
  // The folder's newest step, when it is an undo or a redo that stopped part-way (its lines were
  // written and its closing line was not): the next --undo or --redo finishes it.
  std::optional<std::size_t> unfinished;

  // The step `key` names, if it is of the folder.
  const Step* find(const std::string& key) const;

  std::unordered_map<std::string, std::size_t> places;  // of `steps`, by key
};

// The folder's steps and their stack.
StepStack step_stack(const std::vector<RecordLine>& lines, std::string_view folder);

// A step's name for a person: "step 14 (2026-12-23 21:14:03 +01:00)".
std::string step_words(const Step& step);

}  // namespace hw
