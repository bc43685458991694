// The change record through the built program: every change noted, --undo, --history,
// --restore-defaults, --dry-run and --no-record, on the generated missions.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>

#include "missions/catalogue.hpp"
#include "missions/change_record.hpp"
#include "support/expected_files.hpp"
#include "support/file_text.hpp"
#include "support/mission_folder.hpp"
#include "support/run_program.hpp"
#include "support/text_lines.hpp"

namespace hw::test {
namespace {

namespace fs = std::filesystem;

// Every campaign mission a TIE Defender with a beam, then the space bar; the input then ends.
constexpr std::string_view edit_all_battles = "1A6YY ";
constexpr std::string_view randomize_all_battles = "21YNY ";

std::string record_file() {
  return std::string(std::getenv("XDG_STATE_HOME")) + "/hangarwright/changes.tsv";
}

// Runs keys through the menus; they end with the input, after the batch has been written.
void run_keys(std::string_view keys) {
  const ProgramResult r = run_hangarwright_with_keys(keys);
  ASSERT_EQ(r.err, "hangarwright: end of input\n");
}

// Points the record somewhere else while it lives.
class RecordAt {
 public:
  explicit RecordAt(const std::string& state_home) : previous_(std::getenv("XDG_STATE_HOME")) {
    ::setenv("XDG_STATE_HOME", state_home.c_str(), 1);
  }
  ~RecordAt() { ::setenv("XDG_STATE_HOME", previous_.c_str(), 1); }
  RecordAt(const RecordAt&) = delete;
  RecordAt& operator=(const RecordAt&) = delete;

 private:
  std::string previous_;
};

TEST(RecordOptions, EveryChangeIsRecordedAndUndoGivesBackEveryByte) {
  MissionFolder folder;
  const auto original = folder.snapshot();
  run_keys(edit_all_battles);
  const auto edited = folder.snapshot();
  ASSERT_NE(edited, original);

  // One line per file, before and after as the files held them.
  std::vector<RecordedChange> lines = parse_record(read_text(record_file()));
  std::erase_if(lines, [&](const RecordedChange& c) { return c.folder != folder.path().string(); });
  ASSERT_EQ(lines.size(), expected::all_battles.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(lines[i].file);
    EXPECT_EQ(lines[i].file, expected::all_battles[i]);
    EXPECT_EQ(lines[i].run, lines[0].run);
    EXPECT_EQ(lines[i].after, (ShipSetting{tie_defender, 1}));
    const auto at = static_cast<std::size_t>(lines[i].craft_position - 1);
    const Bytes& before = original.at(lines[i].file);
    EXPECT_EQ(lines[i].before, (ShipSetting{before.at(at), before.at(at + 4)}));
    EXPECT_EQ(lines[i].time.size(), 20u) << lines[i].time;  // 2026-12-23T20:15:02Z
  }

  const ProgramResult undo = run_hangarwright({"--undo"});
  EXPECT_EQ(undo.status, 0) << undo.err;
  EXPECT_EQ(folder.snapshot(), original);
  const std::vector<std::string> out = lines_of(undo.out);
  ASSERT_EQ(out.size(), 1 + expected::all_battles.size()) << undo.out;
  // Newest first; the last two missions already had what the edit gave them.
  EXPECT_EQ(out[1], "B7M5DM.TIE: nothing to take back (that step left it as it was)");
  EXPECT_EQ(out[3], "B7M3AW.TIE: taken back to TIE Advanced with a tractor beam");
  EXPECT_EQ(out.back(), "B1M1FM.TIE: taken back to TIE Fighter with no tractor beam");

  // A second undo finds nothing left to take back; a redo brings the edit back.
  const ProgramResult again = run_hangarwright({"--undo"});
  EXPECT_EQ(again.status, 0);
  EXPECT_NE(again.out.find("nothing left to undo"), std::string::npos) << again.out;
  EXPECT_TRUE(folder.snapshot() == original);
  const ProgramResult redo = run_hangarwright({"--redo"});
  EXPECT_EQ(redo.status, 0) << redo.err;
  EXPECT_TRUE(folder.snapshot() == edited);
  EXPECT_NE(redo.out.find("B1M1FM.TIE: brought back to TIE Defender with a tractor beam\n"),
            std::string::npos)
      << redo.out;

  const ProgramResult history = run_hangarwright({"--history"});
  EXPECT_EQ(history.status, 0);
  const std::vector<std::string> runs = lines_of(history.out);
  ASSERT_EQ(runs.size(), 4u) << history.out;
  EXPECT_EQ(runs[0], "Changes recorded in '" + folder.path().string() + "', newest first:");
  // Newest first, in the local time with its offset: the redo, the undo (34 files: two were
  // never changed), the edit.
  const std::string when = R"(  \d{4}-\d\d-\d\d \d\d:\d\d:\d\d [+-]\d\d:\d\d  )";
  const std::string time = R"(\d\d:\d\d:\d\d)";
  EXPECT_TRUE(std::regex_match(runs[1], std::regex(when + "step 3    redo of step 1 \\(" + time +
                                                   "\\)     34 files  set to TIE Defender with "
                                                   "a tractor beam")))
      << runs[1];
  EXPECT_TRUE(std::regex_match(runs[2], std::regex(when + "step 2    undo of step 1 \\(" + time +
                                                   "\\)     34 files  set to various craft")))
      << runs[2];
  EXPECT_TRUE(std::regex_match(
      runs[3], std::regex(when + "step 1    edit                          36 files  set to TIE "
                                 "Defender with a tractor beam")))
      << runs[3];
}

TEST(RecordOptions, UndoLeavesAFileChangedSinceAloneAndNamesIt) {
  MissionFolder folder;
  const auto original = folder.snapshot();
  run_keys(edit_all_battles);
  Bytes changed = folder.read("B3M2BM.TIE");
  changed.at(508) = tie_bomber;  // the player put it back by hand
  folder.write("B3M2BM.TIE", changed);

  const ProgramResult undo = run_hangarwright({"--undo"});
  EXPECT_EQ(undo.status, 1);
  EXPECT_NE(undo.out.find("B3M2BM.TIE: left alone: changed since (now TIE Bomber with a tractor "
                          "beam)\n"),
            std::string::npos)
      << undo.out;
  auto expected = original;
  expected.at("B3M2BM.TIE") = changed;
  EXPECT_EQ(folder.snapshot(), expected);
}

TEST(RecordOptions, RestoreDefaultsUndoesARandomizedCampaignAndCanBeTakenBack) {
  MissionFolder folder;  // the samples hold every mission's default
  const auto original = folder.snapshot();
  run_keys(randomize_all_battles);
  const auto randomized = folder.snapshot();

  const ProgramResult dry = run_hangarwright({"--restore-defaults", "--dry-run"});
  EXPECT_EQ(dry.status, 0);
  EXPECT_EQ(folder.snapshot(), randomized);

  const ProgramResult restore = run_hangarwright({"--restore-defaults"});
  EXPECT_EQ(restore.status, 0) << restore.err;
  EXPECT_EQ(folder.snapshot(), original);
  // The dry run said, under a heading that says so, exactly what the real one did: what each
  // file holds, then what it would hold.
  const std::string heading = "Nothing was written; --restore-defaults would make these changes:\n";
  ASSERT_TRUE(dry.out.starts_with(heading)) << dry.out;
  EXPECT_EQ(dry.out.substr(heading.size()), restore.out);
  for (const std::string& line : lines_of(restore.out)) {
    EXPECT_TRUE(std::regex_match(
        line, std::regex("B\\dM\\d[A-Z]{2}\\.TIE: [A-Za-z ]+ with (a|no) tractor beam -> "
                         "[A-Za-z ]+ with (a|no) tractor beam")))
        << line;
  }

  EXPECT_EQ(run_hangarwright({"--restore-defaults"}).out,
            "Every mission already has the setting the game ships with.\n");
  EXPECT_EQ(run_hangarwright({"--undo"}).status, 0);
  EXPECT_EQ(folder.snapshot(), randomized);
}

TEST(RecordOptions, DryRunAndNothingToUndoWriteNothing) {
  MissionFolder folder;
  const ProgramResult nothing = run_hangarwright({"--undo"});
  EXPECT_EQ(nothing.status, 0);
  // Which record was read, and how it knows a folder.
  EXPECT_EQ(nothing.out,
            "nothing to undo in '" + folder.path().string() + "'\n(the record '" + record_file() +
                "' holds no change made there; it knows a folder by its absolute "
                "path, so a folder renamed or moved since its changes is new to it)\n");

  run_keys(edit_all_battles);
  const auto edited = folder.snapshot();
  const std::string record = read_text(record_file());
  const ProgramResult dry = run_hangarwright({"--undo", "--dry-run"});
  EXPECT_EQ(dry.status, 0);
  EXPECT_NE(dry.out.find("B1M1FM.TIE: would be TIE Fighter with no tractor beam again\n"),
            std::string::npos)
      << dry.out;
  EXPECT_EQ(folder.snapshot(), edited);
  EXPECT_EQ(read_text(record_file()), record);
}

TEST(RecordOptions, AChangeThatCannotBeRecordedIsNotMade) {
  MissionFolder folder;
  const fs::path blocker = folder.path() / "not-a-folder";
  std::ofstream(blocker) << "a file where the record's folder would go\n";
  const auto with_blocker = folder.snapshot();
  {
    const RecordAt record(blocker.string());
    // Told at the start, before a screen is drawn, with the way to go on without it.
    const ProgramResult r = run_hangarwright_with_keys(edit_all_battles);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "hangarwright: " + blocker.string() +
                         "/hangarwright/changes.tsv: cannot use the record's folder: Not a "
                         "directory\nhangarwright: nothing was changed; mend the record, or run "
                         "with --no-record to change files without it (--undo cannot take those "
                         "changes back)\n");
    EXPECT_EQ(folder.snapshot(), with_blocker);

    // Without a record the same edit is made.
    const ProgramResult unrecorded = run_program(HANGARWRIGHT_BINARY, {"--no-record"},
                                                 std::chrono::seconds(60), edit_all_battles);
    EXPECT_EQ(unrecorded.err,
              "hangarwright: standard output is not a terminal: the screens are written to it\n"
              "hangarwright: end of input\n");
    EXPECT_NE(folder.snapshot(), with_blocker);
  }
}

// Started in a folder without mission files (the home folder, the downloads folder beside the
// .exe) and without -C, --history, --undo and --redo work on the folder of the newest recorded
// step and name it on their first line.
TEST(RecordOptions, CommandsStartedElsewhereFollowTheNewestStep) {
  MissionFolder folder;
  const auto original = folder.snapshot();
  run_keys(edit_all_battles);
  const auto edited = folder.snapshot();
  const std::string named = "'" + folder.path().string() + "'";
  MissionFolder elsewhere(false);  // the current folder while it lives
  const ProgramResult history = run_hangarwright({"--history"});
  EXPECT_EQ(lines_of(history.out).at(0), "Changes recorded in " + named + ", newest first:");
  const ProgramResult undo = run_hangarwright({"--undo"});
  EXPECT_EQ(undo.status, 0) << undo.err;
  EXPECT_TRUE(lines_of(undo.out).at(0).starts_with("Taking back step ")) << undo.out;
  EXPECT_TRUE(lines_of(undo.out).at(0).ends_with(" in " + named + ":")) << undo.out;
  EXPECT_TRUE(folder.snapshot() == original);
  const ProgramResult redo = run_hangarwright({"--redo"});
  EXPECT_TRUE(lines_of(redo.out).at(0).ends_with(" in " + named + ":")) << redo.out;
  EXPECT_TRUE(folder.snapshot() == edited);
  // -C names the folder to use, followed or not.
  EXPECT_NE(run_hangarwright({"-C", elsewhere.path().string(), "--undo"})
                .out.find("nothing to undo in '" + elsewhere.path().string() + "'"),
            std::string::npos);
  EXPECT_TRUE(folder.snapshot() == edited);
}

// Programs writing at the same moment append whole lines, never parts of each other's.
TEST(RecordOptions, ProgramsAppendingAtOnceKeepWholeLines) {
  MissionFolder a;
  MissionFolder b;
  MissionFolder c;
  std::string script;
  for (const MissionFolder* folder : {&a, &b, &c}) {
    script += "(cd '" + folder->path().string() + "' && printf '" + std::string(edit_all_battles) +
              "' | '" HANGARWRIGHT_BINARY "' >/dev/null 2>&1) & ";
  }
  script += "wait";
  ASSERT_EQ(run_program("/bin/sh", {"-c", script}).status, 0);
  const std::string text = read_text(record_file());
  const std::vector<RecordedChange> changes = parse_record(text);
  const RecordReading reading = read_record(text);
  EXPECT_EQ(reading.skipped, 0u);
  EXPECT_EQ(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')),
            reading.lines.size());
  for (const MissionFolder* folder : {&a, &b, &c}) {
    EXPECT_EQ(std::count_if(changes.begin(), changes.end(),
                            [&](const RecordedChange& change) {
                              return change.folder == folder->path().string();
                            }),
              36);
  }
}

}  // namespace
}  // namespace hw::test
