// The change record's lines: one tab-separated line per changed mission file. Columns: time
// (UTC), run, folder, file, craft position, old craft, old beam, new craft, new beam, and what the
// run was. Lines written before the last column existed read as edits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "missions/ship_setting.hpp"

namespace hw {

// What a run of the program did: a change from the menus (an edit or a randomize), a restore of
// the game's settings, or an undo or a redo of an earlier run.
enum class RunKind { edit, randomize, restore, undo, redo };

struct RecordedChange {
  std::string time;    // 2026-12-23T20:15:02Z
  std::string run;     // the same for every change of one run of the program
  std::string folder;  // the mission folder's absolute path
  std::string file;    // the name as found in the folder: a bare mission file name
  int craft_position = 0;
  ShipSetting before;
  ShipSetting after;
  RunKind kind = RunKind::edit;
  std::string of_run;  // the run an undo or a redo takes back or brings back
  friend bool operator==(const RecordedChange&, const RecordedChange&) = default;
};

// The highest craft position a line may name: far past any mission file's length.
inline constexpr int highest_craft_position = 1 << 20;

// One line, ending in a line feed; tabs, line ends and backslashes in a field are escaped.
std::string record_line(const RecordedChange& change);

struct RecordReading {
  std::vector<RecordedChange> changes;  // oldest first
  std::size_t skipped = 0;              // lines that were not whole, well-formed records
};
// The lines of a record. A line that is not one of ours (a torn fragment, an edit by hand, a
// number out of its range, a file name that is not a bare mission file name) is skipped and
// counted.
RecordReading read_record(std::string_view text);
// The changes alone, for those that need not tell what was skipped.
std::vector<RecordedChange> parse_record(std::string_view text);

// The newest `max_runs` runs of a record's text whose lines fit in `max_bytes`, whole lines only.
std::string newest_runs(std::string_view text, std::size_t max_runs, std::size_t max_bytes);

// Whether `name` can be a mission file's name: up to eight letters, digits, '_' or '-', then
// ".TIE" in any case. Nothing else (no folder, no "..") is ever opened by a record's line.
bool is_bare_mission_name(std::string_view name);

}  // namespace hw
