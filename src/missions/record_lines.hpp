// The change record's lines. The unit is a step: one confirmed change of the menus or one command
// that writes. A step is an opening line (what it is), a line per mission file it changes, and a
// closing line once it has written its last file; every line names its step. Tab-separated:
//   hw2  time  step  folder  open   kind  of-steps  ;
//   hw2  time  step  folder  file   name  position  old craft  old beam  new craft  new beam  ;
//   hw2  time  step  folder  close  ;
// The first column tells these lines from the older formats' (which begin with their time) and
// the last one tells a whole line from a torn one, whatever column it was torn at. Lines of the
// older formats (time, run, folder, file, position, old and new craft and beam, and from the
// second format on what the run was) still read: each run is a step.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "missions/ship_setting.hpp"

namespace hw {

// What a step was: a change from the menus (an edit, a randomize, tractor beams added), a
// restore of the game's settings, one of the commands that set craft or beams, or an undo or a
// redo of earlier steps.
enum class RunKind { edit, randomize, beams, restore, set, beam, undo, redo };

// A step's kind as a person reads it: "edit", "tractor beams added", "restore defaults", "undo".
std::string_view run_kind_name(RunKind kind);

inline bool is_undo_or_redo(RunKind kind) {
  return kind == RunKind::undo || kind == RunKind::redo;
}

enum class LineType { open, file, close };

struct RecordLine {
  LineType type = LineType::file;
  std::string time;    // 2026-12-23T20:15:02Z
  std::string step;    // "14"; a run of the older formats: "run-" and its id
  std::string folder;  // the mission folder's absolute path
  // An opening line, and every line of the older formats.
  RunKind kind = RunKind::edit;
  std::vector<std::string> of;  // an undo's or redo's steps; the last is the one whose files it has
  // A file line, and every line of the older formats.
  std::string file;  // the name as found in the folder: a bare mission file name
  int craft_position = 0;
  ShipSetting before;
  ShipSetting after;
  bool older_format = false;
  friend bool operator==(const RecordLine&, const RecordLine&) = default;
};

// One line, ending in a line feed; tabs, line ends and backslashes in a field are escaped.
std::string record_line(const RecordLine& line);
// The opening, file and closing lines of a step.
RecordLine opening_line(std::string time, std::string step, std::string folder, RunKind kind,
                        std::vector<std::string> of = {});
RecordLine file_line(std::string time, std::string step, std::string folder, std::string file,
                     int craft_position, ShipSetting before, ShipSetting after);
RecordLine closing_line(std::string time, std::string step, std::string folder);

// The highest craft position a line may name: far past any mission file's length.
inline constexpr int highest_craft_position = 1 << 20;

struct RecordReading {
  std::vector<RecordLine> lines;  // oldest first
  std::size_t skipped = 0;        // lines that were not whole, well-formed records
};
// The lines of a record. A line that is not one of ours (a torn fragment, an edit by hand, a
// number out of its range, a time that is no date, a file name that is not a bare mission file
// name) is skipped and counted.
RecordReading read_record(std::string_view text);

// A file line as its step tells it: which step, what kind, of which step.
struct RecordedChange {
  std::string time;
  std::string run;  // the step
  std::string folder;
  std::string file;
  int craft_position = 0;
  ShipSetting before;
  ShipSetting after;
  RunKind kind = RunKind::edit;
  std::string of_run;  // the step an undo or a redo takes back or brings back
  friend bool operator==(const RecordedChange&, const RecordedChange&) = default;
};
// The file lines alone, each with its step's kind, for those that need not tell what was
// skipped.
std::vector<RecordedChange> parse_record(std::string_view text);

// The number of the newest step in `text` (whole lines only, read from its end); none when it
// holds no line of today's format.
std::optional<std::size_t> newest_step_number(std::string_view text);
// How many runs of the older formats `text` holds: they are numbered 1, 2, ... in the order of
// their first lines, and the first step of today's format after them.
std::size_t older_run_count(std::string_view text);
// The folder of the newest whole line, of any step; none in a record without one.
std::optional<std::string> newest_step_folder(std::string_view text);

// The newest `max_steps` steps of a record's text whose lines fit in `max_bytes`, whole lines and
// whole steps only; an undo or a redo is kept only with the steps it names.
std::string newest_steps(std::string_view text, std::size_t max_steps, std::size_t max_bytes);

// Whether `name` can be a mission file's name: up to eight letters, digits, '_' or '-', then
// ".TIE" in any case. Nothing else (no folder, no "..") is ever opened by a record's line.
bool is_bare_mission_name(std::string_view name);

// A step's key as its number: "14" is 14; none for a run of the older formats.
std::optional<std::size_t> step_number_of(std::string_view step);

}  // namespace hw
