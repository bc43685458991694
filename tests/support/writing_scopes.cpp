/*
 * Holds the table of writing scopes and the tools to play one and check its result. mark_old_bytes
 * prepares the files, ScopeRun types a row's keys and records each file step, apply_new_bytes
 * builds the expected contents, and snapshot_differences compares them with what is there. Marking
 * must come before the run, or it would overwrite the bytes the run wrote. For random scopes the
 * queued draws and the expected settings both come from draw_cycle, matched by a file's place in
 * the row's list, so that order matters.
 */
#include "support/writing_scopes.hpp"

#include "support/expected_files.hpp"

#include <fstream>
#include <stdexcept>

namespace hw::test {
namespace {

using namespace expected;

// Fills the setting of the beam-only and random rows, where apply_new_bytes does not use it.
constexpr ShipSetting no_setting{};

// Three draw pairs in turn: a TIE Defender with a beam, an Assault Gunboat without, and a TIE
// Fighter with a beam (the runs allow it), so neighbouring files differ.
struct DrawPair {
  // A file uses up two draws, this one first and then the beam's; `gives` is the setting they must
  // lead to.
  double ship;
  double beam;
  ShipSetting gives;
};
constexpr DrawPair draw_cycle[] = {
    {0.99, 0.99, {tie_defender, 1}},
    {0.70, 0.10, {assault_gunboat, 0}},
    {0.05, 0.60, {tie_fighter, 1}},
};

}  // namespace

// Every road starts at the main menu, so the table also says how a user gets there. The random
// runs answer "Y" to a beam on TIE Fighters and "N" to the report lines.
const std::vector<WritingScope>& writing_scopes() {
  using enum NewBytes;
  // Static, so the references handed out stay valid; ScopeRun keeps one to its row. In the
  // craft_and_beam rows the last key but one answers for the beam and must agree with the setting:
  // Y or y for 1, N or n for 0. Rows that leave out the last field have reads_first false.
  static const std::vector<WritingScope> scopes = {
      {Scope::campaign_mission,
       "campaign mission",
       ScreenId::mission_edit,
       ScreenId::main_menu,
       "1236YY",
       {"B2M3IW.TIE"},
       craft_and_beam,
       {tie_defender, 1},
       true},
      {Scope::battle,
       "battle",
       ScreenId::battle_edit_all,
       ScreenId::main_menu,
       "12A5NY",
       battle2,
       craft_and_beam,
       {assault_gunboat, 0}},
      {Scope::all_battles,
       "all battles",
       ScreenId::campaign_edit_all,
       ScreenId::main_menu,
       "1A6YY",
       all_battles,
       craft_and_beam,
       {tie_defender, 1}},
      {Scope::chamber_mission,
       "Combat Chamber mission",
       ScreenId::chamber_mission_edit,
       ScreenId::main_menu,
       "1C234yY",
       {"HI3M.TIE"},
       craft_and_beam,
       {tie_advanced, 1},
       true},
      {Scope::chamber_set,
       "Combat Chamber set",
       ScreenId::chamber_set_edit_all,
       ScreenId::main_menu,
       "1C4A3nY",
       {"HA1W.TIE", "HA2W.TIE", "HA3M.TIE", "HA4M.TIE"},
       craft_and_beam,
       {tie_bomber, 0}},
      {Scope::all_chamber,
       "all Combat Chamber missions",
       ScreenId::chamber_edit_all,
       ScreenId::main_menu,
       "1C72Yy",
       all_sets,
       craft_and_beam,
       {tie_interceptor, 1}},
      {Scope::beam_all_battles, "tractor beam, all battles", ScreenId::add_beam_all_battles,
       ScreenId::main_menu, "1T1Y", all_battles, beam_only, no_setting},
      {Scope::beam_battle, "tractor beam, one battle", ScreenId::add_beam_one_battle,
       ScreenId::main_menu, "1T22Y", battle2, beam_only, no_setting},
      {Scope::beam_mission,
       "tractor beam, one mission",
       ScreenId::add_beam_one_mission_in_battle,
       ScreenId::main_menu,
       "1T322Y",
       {"B2M2BW.TIE"},
       beam_only,
       no_setting},
      {Scope::beam_all_chamber, "tractor beam, all Combat Chamber missions",
       ScreenId::add_beam_all_chamber, ScreenId::main_menu, "1T4Y", all_sets, beam_only,
       no_setting},
      {Scope::beam_set,
       "tractor beam, one Combat Chamber set",
       ScreenId::add_beam_one_set,
       ScreenId::main_menu,
       "1T53Y",
       {"HB1W.TIE", "HB2W.TIE", "HB3M.TIE", "HB4M.TIE"},
       beam_only,
       no_setting},
      {Scope::beam_chamber_mission,
       "tractor beam, one Combat Chamber mission",
       ScreenId::add_beam_one_chamber_mission_in_set,
       ScreenId::main_menu,
       "1T651Y",
       {"HG1W.TIE"},
       beam_only,
       no_setting},
      {Scope::random_all_battles, "randomize all battles", ScreenId::randomize_all_battles,
       ScreenId::main_menu, "21YNY", all_battles, random, no_setting},
      {Scope::random_battle, "randomize one battle", ScreenId::randomize_one_battle,
       ScreenId::main_menu, "222YNY", battle2, random, no_setting},
      {Scope::random_mission,
       "randomize one mission",
       ScreenId::randomize_one_mission_in_battle,
       ScreenId::main_menu,
       "2364YNY",
       {"B6M4GW.TIE"},
       random,
       no_setting},
      {Scope::random_all_chamber, "randomize all Combat Chamber missions",
       ScreenId::randomize_all_chamber, ScreenId::main_menu, "24YNY", all_sets, random, no_setting},
  };
  return scopes;
}

// Throws for a scope that was added to the enum but given no row in the table.
const WritingScope& writing_scope(Scope scope) {
  for (const WritingScope& row : writing_scopes()) {
    if (row.scope == scope) return row;
  }
  throw std::logic_error("a scope without a row");
}

// The reverse of the table's `writer` column; the two must be kept in agreement by hand.
std::optional<Scope> scope_written_by(ScreenId screen) {
  switch (screen) {
    case ScreenId::mission_edit:
      return Scope::campaign_mission;
    case ScreenId::battle_edit_all:
      return Scope::battle;
    case ScreenId::campaign_edit_all:
      return Scope::all_battles;
    case ScreenId::chamber_mission_edit:
      return Scope::chamber_mission;
    case ScreenId::chamber_set_edit_all:
      return Scope::chamber_set;
    case ScreenId::chamber_edit_all:
      return Scope::all_chamber;
    case ScreenId::add_beam_all_battles:
      return Scope::beam_all_battles;
    case ScreenId::add_beam_one_battle:
      return Scope::beam_battle;
    case ScreenId::add_beam_one_mission_in_battle:
      return Scope::beam_mission;
    case ScreenId::add_beam_all_chamber:
      return Scope::beam_all_chamber;
    case ScreenId::add_beam_one_set:
      return Scope::beam_set;
    case ScreenId::add_beam_one_chamber_mission_in_set:
      return Scope::beam_chamber_mission;
    case ScreenId::randomize_all_battles:
      return Scope::random_all_battles;
    case ScreenId::randomize_one_battle:
      return Scope::random_battle;
    case ScreenId::randomize_one_mission_in_battle:
      return Scope::random_mission;
    case ScreenId::randomize_all_chamber:
      return Scope::random_all_chamber;
    // Screens that write no mission file themselves, the menus that lead to the writing screens
    // among them.
    case ScreenId::main_menu:
    case ScreenId::exit_screen:
    case ScreenId::edit_ships_menu:
    case ScreenId::beam_menu:
    case ScreenId::add_beam_one_mission:
    case ScreenId::add_beam_one_chamber_mission:
    case ScreenId::battle_menu:
    case ScreenId::randomize_menu:
    case ScreenId::randomize_one_mission:
    case ScreenId::chamber_menu:
    case ScreenId::chamber_set_menu:
    case ScreenId::end:
      return std::nullopt;
  }
  // Reached only by a value that is none of the enumerators, such as one made by a cast.
  throw std::logic_error("not a screen");
}

// Two files have offsets of their own; any other name, even an unknown one, gets 508 without an
// error.
std::size_t craft_offset(const std::string& name) {
  if (name == "B2M2BW.TIE") return 1676;
  if (name == "B2M3IW.TIE") return 2260;
  return 508;
}

// Goes through the cycle in file order, ship before beam. Four files give eight draws, 0.99, 0.99,
// 0.70, 0.10, 0.05, 0.60 and then 0.99, 0.99 again.
std::vector<double> random_draws(std::size_t files) {
  std::vector<double> draws;
  for (std::size_t i = 0; i < files; ++i) {
    const DrawPair& pair = draw_cycle[i % std::size(draw_cycle)];
    draws.push_back(pair.ship);
    draws.push_back(pair.beam);
  }
  return draws;
}

// Must step through the cycle just as random_draws does: index 4 is 4 % 3 = 1, the Assault Gunboat
// without a beam.
ShipSetting random_setting(std::size_t index) {
  return draw_cycle[index % std::size(draw_cycle)].gives;
}

void mark_old_bytes(const MissionFolder& folder, const WritingScope& scope) {
  for (const std::string& name : scope.files) {
    // Opened for reading as well as writing, because writing alone would empty the file. A missing
    // file is not created; the open fails.
    std::fstream file(folder.path() / name, std::ios::in | std::ios::out | std::ios::binary);
    // The craft byte and then the beam byte: 2260 and 2264 for B2M3IW.TIE.
    for (std::size_t at : {craft_offset(name), craft_offset(name) + 4}) {
      file.seekp(static_cast<std::streamoff>(at));
      file.put(static_cast<char>(old_byte));
    }
    // A stream stays failed once it has failed, so a file that could not be opened is reported
    // here too.
    if (!file) throw std::runtime_error("cannot mark " + name);
  }
}

// Changes at most two bytes and leaves the rest as given, so `file` should already hold the marked
// contents. An index past the list, or a file too short for the offsets, throws std::out_of_range.
void apply_new_bytes(Bytes& file, const WritingScope& scope, std::size_t index) {
  const std::string& name = scope.files.at(index);
  ShipSetting setting = scope.setting;
  if (scope.written == NewBytes::random) setting = random_setting(index);
  // A beam-only scope must leave the craft byte alone, so a marked file is expected to keep
  // old_byte there.
  if (scope.written != NewBytes::beam_only) file.at(craft_offset(name)) = setting.craft;
  file.at(craft_offset(name) + 4) = scope.written == NewBytes::beam_only ? 1 : setting.beam;
}

// The first loop finds missing and changed files, the second those that only `actual` has. Bytes
// are compared only when the lengths agree.
std::string snapshot_differences(const std::map<std::string, Bytes>& actual,
                                 const std::map<std::string, Bytes>& expected) {
  std::string report;
  for (const auto& [name, bytes] : expected) {
    const auto found = actual.find(name);
    if (found == actual.end()) {
      report += name + ": missing\n";
    } else if (found->second.size() != bytes.size()) {
      report += name + ": " + std::to_string(found->second.size()) + " bytes long, expected " +
                std::to_string(bytes.size()) + "\n";
    } else {
      // At most four differing bytes are listed per file, so one badly changed file does not flood
      // the report.
      int shown = 0;
      for (std::size_t i = 0; i < bytes.size() && shown < 4; ++i) {
        if (found->second[i] == bytes[i]) continue;
        report += name + ": offset " + std::to_string(i) + " holds " +
                  std::to_string(found->second[i]) + ", expected " + std::to_string(bytes[i]) +
                  "\n";
        ++shown;
      }
    }
  }
  for (const auto& [name, bytes] : actual) {
    if (!expected.contains(name)) report += name + ": not expected\n";
  }
  return report;
}

// The draws are queued here, before any screen can ask for one. The hook captures `this`, which is
// why a ScopeRun cannot be copied.
ScopeRun::ScopeRun(const WritingScope& scope) : scope_(scope) {
  if (scope.written == NewBytes::random) {
    for (double draw : random_draws(scope.files.size())) harness.random.add({draw});
  }
  harness.files.before_step = [this](FileStep step, std::string_view file) {
    // Recorded before `fault` is asked, so a step made to fail is still in `steps`, as the last
    // one seen at that moment.
    steps.push_back({step, std::string(file), showing_});
    // `fault` is looked up at each step, so it may be set after construction; while it is empty,
    // every step gets 0.
    return fault ? fault(step, file) : 0;
  };
}

// All keys are queued before the first screen is shown. EndOfInput is an expected way to finish
// and is swallowed; any other exception reaches the caller, with `steps` kept up to that point.
void ScopeRun::run(std::string_view after) {
  harness.terminal.type_chars(scope_.keys);
  harness.terminal.type_chars(after);
  try {
    for (ScreenId next = scope_.start; next != ScreenId::end;) {
      // Set before the screen runs, so the steps taken during it are recorded under that screen.
      showing_ = next;
      next = harness.show(next);
    }
  } catch (const EndOfInput&) {
  }
}

// Compares only with the last name added: writes to A, A, B give A, B, but A, B, A gives A twice.
// Steps other than writes are passed over and do not break a run.
std::vector<std::string> files_written(const std::vector<SeenStep>& steps) {
  std::vector<std::string> files;
  for (const SeenStep& seen : steps) {
    const bool write = seen.step == FileStep::write;
    if (write && (files.empty() || files.back() != seen.file)) files.push_back(seen.file);
  }
  return files;
}

}  // namespace hw::test
