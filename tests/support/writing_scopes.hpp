// Every way the program writes mission files, as one table: the fault and interruption tests walk
// all of it, so a writing screen cannot be added without being covered.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "missions/ship_setting.hpp"
#include "shell/screen_id.hpp"
#include "support/faulty_files.hpp"
#include "support/mission_folder.hpp"
#include "support/scripted_terminal.hpp"

namespace hw::test {

enum class Scope {
  campaign_mission,
  battle,
  all_battles,
  chamber_mission,
  chamber_set,
  all_chamber,
  beam_all_battles,
  beam_battle,
  beam_mission,
  beam_all_chamber,
  beam_set,
  beam_chamber_mission,
  random_all_battles,
  random_battle,
  random_mission,
  random_all_chamber,
};

// What a scope puts into each of its files.
enum class NewBytes { craft_and_beam, beam_only, random };

struct WritingScope {
  Scope scope;
  const char* name;
  ScreenId writer;                 // the screen on which the files are written
  ScreenId start;                  // where `keys` begin
  std::string keys;                // from `start` through the "Y" that confirms the change
  std::vector<std::string> files;  // in the order they must be written
  NewBytes written;
  ShipSetting setting;  // for craft_and_beam; beam_only writes a beam of 1
  // The screens for one mission read their file before anything can be written.
  bool reads_first = false;
};

const std::vector<WritingScope>& writing_scopes();
const WritingScope& writing_scope(Scope scope);

// The file in the middle of a scope's list, so that a batch has files before it and after it.
inline std::size_t middle_index(const WritingScope& scope) {
  return scope.files.size() / 2;
}

// Which scope a screen writes, or none for a screen that writes nothing. Every screen must be
// named here: the switch has no default, so a new screen does not compile until it is sorted.
std::optional<Scope> scope_written_by(ScreenId screen);

// Offset from 0 of a file's craft byte; the beam byte is 4 further on.
std::size_t craft_offset(const std::string& name);

// Draws for a random scope, two per file, and the setting they give the file at `index` (the
// allowed beam on a TIE Fighter included).
std::vector<double> random_draws(std::size_t files);
ShipSetting random_setting(std::size_t index);

// Both bytes of every file of the scope are set to a value the program never writes, so every
// write shows in the bytes, the beam-only ones included.
inline constexpr std::uint8_t old_byte = 0xEE;
void mark_old_bytes(const MissionFolder& folder, const WritingScope& scope);

// `file` as the scope leaves the file at `index` of its list.
void apply_new_bytes(Bytes& file, const WritingScope& scope, std::size_t index);

// Empty when the two snapshots are equal; otherwise one line per difference: a file only in one
// of them, another length, or the first bytes that differ.
std::string snapshot_differences(const std::map<std::string, Bytes>& actual,
                                 const std::map<std::string, Bytes>& expected);

// One step of a file operation, seen by the file system, with the screen on view then.
struct SeenStep {
  FileStep step;
  std::string file;
  ScreenId screen;
};

// A harness for one scope: the draws it needs are in place and every file step is recorded.
class ScopeRun {
 public:
  explicit ScopeRun(const WritingScope& scope);
  ScopeRun(const ScopeRun&) = delete;
  ScopeRun& operator=(const ScopeRun&) = delete;

  // Called after the recording of each step; its result is the step's (0 or an errno).
  std::function<int(FileStep, std::string_view)> fault;

  // Types the scope's keys and `after`, and runs the screens one at a time from the scope's
  // start until the keys run out. A MissionFileError passes through.
  void run(std::string_view after = "");

  Harness harness;
  std::vector<SeenStep> steps;

 private:
  const WritingScope& scope_;
  ScreenId showing_ = ScreenId::end;
};

// The files that reached a write step in the order written, once per run of steps on a file.
std::vector<std::string> files_written(const std::vector<SeenStep>& steps);

}  // namespace hw::test
