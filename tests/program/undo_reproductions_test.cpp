// What a careless player does to --undo and --redo, one row each, through the built program: an
// edit set back by hand, a restore between edits, two changes in one run of the menus, a write
// that failed after its line, a file changed or deleted by another tool, a redo killed before a
// write, a record trimmed, a line torn on a full disk. What SIGKILL or a failing write leaves is
// written into the record as the program leaves it (its lines, and the files as they are).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "missions/catalogue.hpp"
#include "missions/change_record.hpp"
#include "support/file_text.hpp"
#include "support/mission_folder.hpp"
#include "support/record_text.hpp"
#include "support/run_program.hpp"
#include "support/temporary_folder.hpp"
#include "support/text_lines.hpp"

namespace hw::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* when = "2026-12-24T21:14:03Z";
constexpr const char* other_folder = "/games/another copy of the game/MISSION";

// A mission folder and a record of its own.
struct Scene {
  MissionFolder folder;
  fs::path state = make_temporary_folder("hangarwright-reproduction");
  fs::path record = state / "hangarwright" / "changes.tsv";
  std::string here = folder.path().string();
  std::string kept;  // for a row's own checks

  ~Scene() {
    std::error_code ignored;
    fs::remove_all(state, ignored);
  }
  std::size_t next_step() const { return newest_step_number(read_text(record)).value_or(0) + 1; }
  void append(const std::string& text) const {
    std::ofstream(record, std::ios::binary | std::ios::app) << text;
  }
  // Sets a mission's craft and beam bytes, as the program's write would.
  void set(const std::string& name, ShipSetting setting) const {
    Bytes bytes = folder.read(name);
    const auto at = static_cast<std::size_t>(craft_position_of(name) - 1);
    bytes.at(at) = setting.craft;
    bytes.at(at + 4) = setting.beam;
    folder.write(name, bytes);
  }
  ShipSetting holds(const std::string& name) const {
    const Bytes bytes = folder.read(name);
    const auto at = static_cast<std::size_t>(craft_position_of(name) - 1);
    return {bytes.at(at), bytes.at(at + 4)};
  }
  static int craft_position_of(const std::string& name) {
    for (const MissionTarget& t : all_campaign_targets(Edition::sixty_files)) {
      if (t.file_name == name) return t.craft_position;
    }
    throw std::runtime_error("no campaign mission " + name);
  }
};

// A run of the program and what it must do.
struct Command {
  std::vector<std::string> arguments;  // none: the menus, with `keys`
  std::string keys;
  std::string first;  // its output's first line begins so
  std::string holds;  // and its output holds this too
  std::string lacks;  // but not this
  int status = 0;
  bool writes = true;  // whether a mission file changes
  // The mission files are as they were after the row's item of this index (-1: at the start).
  std::optional<int> as_after;
  std::vector<std::pair<std::string, ShipSetting>> files;  // and these hold these settings
  std::optional<std::size_t> line_count;                   // of its output
};
// Something done outside the program: the state a kill or a failing write leaves, another tool.
using Outside = std::function<void(Scene&)>;
using Item = std::variant<Command, Outside>;

Command menus(std::string keys) {
  Command c;
  c.keys = std::move(keys);
  c.status = 1;  // the input ends in the menus
  return c;
}
Command command(std::vector<std::string> arguments, std::string first, bool writes = true) {
  Command c;
  c.arguments = std::move(arguments);
  c.first = std::move(first);
  c.writes = writes;
  return c;
}
Command undo(std::string first, bool writes = true) {
  return command({"--undo"}, std::move(first), writes);
}
Command redo(std::string first, bool writes = true) {
  return command({"--redo"}, std::move(first), writes);
}
Command nothing_left() {
  return undo("nothing left to undo in ", false);
}
template <typename Change>
Command with(Command c, Change change) {
  change(c);
  return c;
}
Command as_after(Command c, int item) {
  c.as_after = item;
  return c;
}

// The lines of a step written as the program writes them; `closed` false as SIGKILL leaves it.
Outside step(RunKind kind, std::vector<StepFile> files, std::vector<std::string> of = {},
             bool closed = true) {
  return [=](Scene& scene) {
    scene.append(step_text(when, scene.next_step(), scene.here, kind, files, of, closed));
  };
}

// `line` cut after its `columns`th column, or `more` bytes further.
std::string torn(const std::string& line, std::size_t columns, std::size_t more = 0) {
  std::size_t at = 0;
  for (std::size_t c = 0; c < columns; ++c) at = line.find('\t', at) + 1;
  return line.substr(0, at - 1 + more);
}

// An edit of B1M1, undone and redone, among 1,200 steps of another folder: past the trim's bound.
Outside long_record() {
  return [](Scene& scene) {
    std::vector<StepFile> files;
    for (int m = 1; m <= 12; ++m)
      files.push_back({"B1M" + std::to_string(m % 6 + 1) + "FM.TIE", {5, 0}, {9, 1}});
    std::string text;
    std::size_t number = scene.next_step();
    for (int i = 0; i < 1000; ++i)
      text += step_text(when, number++, other_folder, RunKind::edit, files);
    const StepFile edit{"B1M1FM.TIE", {tie_fighter, 0}, {tie_interceptor, 0}};
    text += step_text(when, number++, scene.here, RunKind::undo,
                      {{edit.file, edit.after, edit.before}}, {"1"});
    text += step_text(when, number++, scene.here, RunKind::redo, {edit}, {"1"});
    for (int i = 0; i < 200; ++i)
      text += step_text(when, number++, other_folder, RunKind::edit, files);
    ASSERT_GT(text.size(), ChangeRecord::trim_above_bytes);
    scene.append(text);
    scene.kept = read_text(scene.record);
  };
}

// After the trim: the record within its bound, every step it kept with every line it had, every
// undo and redo with the steps it names, and the edit with its undo and redo.
Outside check_trim() {
  return [](Scene& scene) {
    const std::string now = read_text(scene.record);
    EXPECT_LT(now.size(), ChangeRecord::trim_above_bytes);
    std::map<std::string, std::multiset<std::string>> before, after;
    for (const auto& [text, lines] :
         {std::pair{&std::as_const(scene.kept), &before}, std::pair{&now, &after}}) {
      for (const std::string& line : lines_of(*text)) {
        const RecordReading reading = read_record(line + "\n");
        ASSERT_EQ(reading.lines.size(), 1u) << line;
        (*lines)[reading.lines[0].step].insert(line);
      }
    }
    ASSERT_TRUE(after.contains("1") && after.contains("1002") && after.contains("1003"));
    for (const auto& [number, lines] : after) {
      if (!before.contains(number)) continue;  // the undo made after the trim
      EXPECT_EQ(lines, before.at(number)) << "step " << number << " is not whole";
    }
    for (const RecordLine& line : read_record(now).lines) {
      for (const std::string& of : line.of) EXPECT_TRUE(after.contains(of)) << of;
    }
  };
}

struct Reproduction {
  std::string label;
  std::vector<Item> items;
};

void run_command(Scene& scene, const Command& c,
                 const std::vector<std::map<std::string, Bytes>>& states, std::size_t index) {
  SCOPED_TRACE("item " + std::to_string(index) + ": " +
               (c.arguments.empty() ? "the menus, " + c.keys : c.arguments.front()));
  std::vector<std::string> arguments = {"-C", scene.here};
  arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
  const auto before = scene.folder.snapshot();
  const ProgramResult r = c.arguments.empty() ? run_program(HANGARWRIGHT_BINARY, arguments,
                                                            std::chrono::seconds(20), c.keys)
                                              : run_program(HANGARWRIGHT_BINARY, arguments);
  // The menus' screens are no help in a failure's message.
  const std::string told = c.arguments.empty() ? r.err : r.out + r.err;
  EXPECT_EQ(r.status, c.status) << told;
  const std::vector<std::string> lines = lines_of(r.out);
  if (!c.first.empty()) {
    EXPECT_TRUE(!lines.empty() && lines[0].starts_with(c.first)) << told;
  }
  if (!c.holds.empty()) {
    EXPECT_NE(told.find(c.holds), std::string::npos) << told;
  }
  if (!c.lacks.empty()) {
    EXPECT_EQ(told.find(c.lacks), std::string::npos) << told;
  }
  if (c.line_count) {
    EXPECT_EQ(lines.size(), *c.line_count) << told;
  }
  EXPECT_EQ(scene.folder.snapshot() != before, c.writes) << told;
  // No file is written twice by one command.
  std::set<std::string> named;
  for (const std::string& line : lines) {
    const std::size_t colon = line.find(".TIE: ");
    if (colon == std::string::npos) continue;
    EXPECT_TRUE(named.insert(line.substr(0, colon)).second) << "named twice: " << line;
  }
  if (c.as_after) {
    EXPECT_TRUE(scene.folder.snapshot() == states.at(static_cast<std::size_t>(*c.as_after + 1)))
        << "the files are not as after item " << *c.as_after << "\n"
        << told;
  }
  for (const auto& [name, setting] : c.files) {
    EXPECT_EQ(scene.holds(name), setting) << name << "\n" << told;
  }
}

const StepFile b1m1_bomber_to_defender{"B1M1FM.TIE", {tie_bomber, 0}, {tie_defender, 1}};

const std::vector<Reproduction>& reproductions() {
  static const std::vector<Reproduction> rows = {
      {"an edit set back by a second run: two undos, then nothing left",
       {menus("1112NY "), menus("1111NY "),
        with(undo("Taking back step 2 ("),
             [](Command& c) {
               c.files = {{"B1M1FM.TIE", {tie_interceptor, 0}}};
             }),
        as_after(undo("Taking back step 1 ("), -1), nothing_left(),
        command({"--undo", "--dry-run"}, "nothing left to undo in ", false), nothing_left()}},
      {"battle 3 edited, the defaults restored: two undos, then nothing left",
       {menus("13A5NY "), command({"--restore-defaults"}, ""),
        as_after(undo("Taking back step 2 ("), 0), as_after(undo("Taking back step 1 ("), -1),
        nothing_left(), nothing_left()}},
      {"two confirmed changes in one run of the menus are two steps",
       {menus("1A6YY 2NY "),
        with(command({"--history"}, "Changes recorded in ", false),
             [](Command& c) {
               c.line_count = 3;
               c.holds = "set to TIE Interceptor with no tractor beam";
             }),
        with(undo("Taking back step 2 ("),
             [](Command& c) {
               c.files = {{"B1M1FM.TIE", {tie_defender, 1}}};
             }),
        as_after(undo("Taking back step 1 ("), -1),
        with(redo("Bringing back step 1 ("),
             [](Command& c) {
               c.files = {{"B1M1FM.TIE", {tie_defender, 1}}};
             }),
        as_after(redo("Bringing back step 2 ("), 0), redo("nothing to redo in ", false)}},
      {"a write that failed after its line is passed over, and the steps before it undone",
       {menus("1122NY "), menus("1113NY "), step(RunKind::edit, {b1m1_bomber_to_defender}),
        as_after(with(undo("Passed over step 3 ("),
                      [](Command& c) { c.holds = "\nTaking back step 2 ("; }),
                 0),
        as_after(undo("Taking back step 1 ("), -1), nothing_left()}},
      {"a kill between a line and its write: the same",
       {menus("1122NY "), menus("1113NY "),
        step(RunKind::edit, {b1m1_bomber_to_defender}, {}, false),
        as_after(undo("Passed over step 3 ("), 0), as_after(undo("Taking back step 1 ("), -1),
        nothing_left()}},
      {"a file another tool changed is left alone and named, and the step counts as taken back",
       {menus("1122NY "), menus("1113NY "),
        [](Scene& scene) {
          scene.set("B1M1FM.TIE", {tie_advanced, 1});
        },
        with(undo("Taking back step 2 (", false),
             [](Command& c) {
               c.status = 1;
               c.holds = "B1M1FM.TIE: left alone: changed since";
             }),
        with(undo("Taking back step 1 ("),
             [](Command& c) {
               c.files = {{"B1M1FM.TIE", {tie_advanced, 1}}, {"B1M2FM.TIE", {tie_fighter, 0}}};
             }),
        nothing_left()}},
      {"a file deleted since is named, and the step counts as taken back",
       {menus("1122NY "), menus("1113NY "),
        [](Scene& scene) { fs::remove(scene.folder.path() / "B1M1FM.TIE"); },
        with(undo("Taking back step 2 (", false),
             [](Command& c) {
               c.status = 1;
               c.holds = "B1M1FM.TIE: ";
             }),
        with(undo("Taking back step 1 ("),
             [](Command& c) {
               c.files = {{"B1M2FM.TIE", {tie_fighter, 0}}};
             }),
        nothing_left()}},
      {"a redo killed before its first file's write is finished by the next --redo",
       {menus("1A6YY "), as_after(undo("Taking back step 1 ("), -1),
        step(RunKind::redo, {{"B1M1FM.TIE", {tie_fighter, 0}, {tie_defender, 1}}}, {"1"}, false),
        as_after(with(redo("Finishing the redo of step 1 ("),
                      [](Command& c) {
                        c.holds = "B1M1FM.TIE: brought back to TIE Defender with a tractor beam";
                      }),
                 0),
        redo("nothing to redo in ", false), as_after(undo("Taking back step 1 ("), -1),
        nothing_left()}},
      {"a redo killed before the write of its last file is finished by the next --redo",
       {menus("1112NY "), as_after(undo("Taking back step 1 ("), -1),
        step(RunKind::redo, {{"B1M1FM.TIE", {tie_fighter, 0}, {tie_interceptor, 0}}}, {"1"}, false),
        as_after(redo("Finishing the redo of step 1 ("), 0), redo("nothing to redo in ", false),
        as_after(undo("Taking back step 1 ("), -1), nothing_left()}},
      {"the trim keeps the edit with its undo and redo, each step whole",
       {menus("1112NY "), long_record(),
        with(command({"--history"}, "Changes recorded in ", false),
             [](Command& c) {
               c.holds = "redo of step 1 (";
               c.lacks = "no longer recorded";
               c.line_count = 4;
             }),
        as_after(undo("Taking back step 1 ("), -1), check_trim(),
        with(command({"--history"}, "Changes recorded in ", false),
             [](Command& c) {
               c.holds = "undo of step 1 (";
               c.lacks = "no longer recorded";
             }),
        nothing_left()}},
      {"an undo stopped part-way, then a new change: once that is undone, the rest is taken back",
       {menus("1A6YY "),
        [](Scene& scene) {
          // Killed after the write of the first file it took back (it goes newest first, and the
          // edit left the two after this one as they were).
          scene.append(step_text(when, 2, scene.here, RunKind::undo,
                                 {{"B7M3AW.TIE", {tie_defender, 1}, {tie_advanced, 1}}}, {"1"},
                                 false));
          scene.set("B7M3AW.TIE", {tie_advanced, 1});
        },
        menus("1112NY "), as_after(undo("Taking back step 3 ("), 1), as_after(undo(""), -1),
        nothing_left()}},
  };
  return rows;
}

// A line torn right after its ninth column, or later, is never read as a change, once the next
// run has ended it: not when --undo walks back, nor in --history.
std::vector<Reproduction> torn_lines() {
  std::vector<Reproduction> rows;
  static const std::pair<std::size_t, std::size_t> tears[] = {
      {9, 0}, {9, 1}, {10, 0}, {11, 0}, {11, 1}};
  for (const auto& [columns, more] : tears) {
    rows.push_back({"a line torn after column " + std::to_string(columns) + " and " +
                        std::to_string(more) + " bytes more",
                    {menus("1112NY "),
                     [columns = columns, more = more](Scene& scene) {
                       scene.append(
                           record_line(opening_line(when, "2", scene.here, RunKind::edit)) +
                           torn(record_line(file_line(when, "2", scene.here, "B1M1FM.TIE", 509,
                                                      {tie_interceptor, 0}, {tie_bomber, 0})),
                                columns, more));
                     },
                     menus("1122NY "),
                     with(command({"--history"}, "Changes recorded in ", false),
                          [](Command& c) {
                            c.holds = "1 line was skipped";
                            c.lacks = "TIE Bomber";
                          }),
                     as_after(undo("Taking back step 3 ("), 0),
                     as_after(with(undo("Passed over step 2 ("),
                                   [](Command& c) { c.holds = "\nTaking back step 1 ("; }),
                              -1),
                     nothing_left()}});
  }
  return rows;
}

TEST(UndoReproductions, EachEndsWithEveryStepTakenBackOnce) {
  std::vector<Reproduction> rows = reproductions();
  for (Reproduction& row : torn_lines()) rows.push_back(std::move(row));
  for (const Reproduction& row : rows) {
    SCOPED_TRACE(row.label);
    Scene scene;
    const char* previous = std::getenv("XDG_STATE_HOME");
    const std::string restore = previous != nullptr ? previous : "";
    ::setenv("XDG_STATE_HOME", scene.state.c_str(), 1);
    std::vector<std::map<std::string, Bytes>> states = {scene.folder.snapshot()};
    for (std::size_t i = 0; i < row.items.size(); ++i) {
      if (const auto* c = std::get_if<Command>(&row.items[i])) {
        run_command(scene, *c, states, i);
      } else {
        std::get<Outside>(row.items[i])(scene);
      }
      states.push_back(scene.folder.snapshot());
    }
    ::setenv("XDG_STATE_HOME", restore.c_str(), 1);
  }
}

}  // namespace
}  // namespace hw::test
