// --undo and --redo in-process, where the tests' file system can make a write or the record fail
// part-way.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>

#include "missions/catalogue.hpp"
#include "missions/mission_file.hpp"
#include "program/record_commands.hpp"
#include "program/undo_redo.hpp"
#include "shell/confirm_and_write.hpp"
#include "support/faulty_files.hpp"
#include "support/file_text.hpp"
#include "support/mission_folder.hpp"
#include "support/record_text.hpp"
#include "text/quoted_argument.hpp"

namespace hw::test {
namespace {

const std::vector<MissionTarget> batch = {campaign_target(1, 1), campaign_target(1, 2),
                                          campaign_target(1, 3), campaign_target(1, 4)};

// A mission folder with its record beside the missions, and the commands run as the program
// runs them: each a run of its own, reading the record under its lock.
class Folder {
 public:
  MissionFolder missions;  // first: the paths below are in it
  std::string record_path = (missions.path() / "changes.tsv").string();
  std::string here = missions.path().string();

  // A mission as the last edit left it.
  Bytes edited_file(const std::string& name) const { return edited_.at(name); }
  // The missions without the record.
  std::map<std::string, Bytes> snapshot() const {
    auto now = missions.snapshot();
    now.erase("changes.tsv");
    return now;
  }
  // One run that sets `names` to `craft` with a beam, one file at a time, as a batch does.
  void edit(FileSystem& files, const std::vector<MissionTarget>& targets, CraftCode craft) {
    ChangeRecord record(files, record_path, here);
    record.begin_batch();
    try {
      for (const MissionTarget& target : targets) {
        write_ship_setting(files, target.file_name, target.craft_position, craft, 1, record);
      }
    } catch (const MissionFileError&) {
      record.end_batch();
      throw;
    }
    record.end_batch();
    edited_ = snapshot();
  }
  CommandOutput undo(FileSystem& files, bool dry_run = false) {
    return command(files, true, dry_run);
  }
  CommandOutput redo(FileSystem& files, bool dry_run = false) {
    return command(files, false, dry_run);
  }

 private:
  CommandOutput command(FileSystem& files, bool undo, bool dry_run) {
    ChangeRecord keeping(files, record_path, here);
    ChangeRecord none;
    ChangeRecord& record = dry_run ? none : keeping;
    const std::string text = dry_run ? read_text(record_path) : record.text();
    return undo ? undo_last_step(files, {text, record_path}, here, record, dry_run)
                : redo_last_undo(files, {text, record_path}, here, record, dry_run);
  }
  std::map<std::string, Bytes> edited_;
};

// A write that fails after its change was recorded leaves a step that changed nothing: --undo
// names it, passes over it and takes back the step before it; the next --undo does not come back
// to it.
TEST(Undo, AStepThatHadNoEffectIsPassedOverAndTheOneBeforeItTakenBack) {
  Folder folder;
  FaultyFileSystem files;
  const auto original = folder.snapshot();
  folder.edit(files, batch, tie_defender);
  files.fail(FileStep::write, "B1M1FM.TIE", EIO);
  EXPECT_THROW(folder.edit(files, batch, tie_bomber), MissionFileError);
  files.before_step = nullptr;

  const CommandOutput undo = folder.undo(files);
  EXPECT_EQ(undo.status, 0) << undo.text;
  EXPECT_TRUE(undo.text.starts_with("Passed over step 2 (")) << undo.text;
  EXPECT_NE(undo.text.find("it had no effect"), std::string::npos) << undo.text;
  EXPECT_NE(undo.text.find("Taking back step 1 ("), std::string::npos) << undo.text;
  EXPECT_NE(undo.text.find("B1M1FM.TIE: taken back to TIE Fighter with no tractor beam\n"),
            std::string::npos)
      << undo.text;
  EXPECT_EQ(folder.snapshot(), original);
  const CommandOutput again = folder.undo(files);
  EXPECT_EQ(again.text, "nothing left to undo in " + hw::quoted(folder.here) +
                            ": every recorded step is taken back\n");
}

// An undo stopped part-way by the record is finished by the next one: the rest of the same step
// is taken back and nothing is brought back. One stopped by a mission file has finished: the file
// is named, and the next undo goes on to the step before.
TEST(Undo, AnUndoStoppedByTheRecordIsFinishedAndOneStoppedByAFileCounts) {
  const struct {
    const char* label;
    FileStep step;
    int error;
    bool at_record;  // else at B1M2's write, after its line was recorded
  } cases[] = {
      {"the record is full", FileStep::append, ENOSPC, true},
      {"a mission cannot be written", FileStep::write, EIO, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    Folder folder;
    FaultyFileSystem files;
    const auto original = folder.snapshot();
    folder.edit(files, {campaign_target(7, 1)}, tie_bomber);  // an older step, to stay as it is
    const auto before_batch = folder.snapshot();
    folder.edit(files, batch, tie_defender);
    int appends = 0;
    files.before_step = [&](FileStep step, std::string_view file) {
      // The undo's opening line, then its first file's line; the second file's fails.
      if (c.at_record)
        return step == c.step && file == folder.record_path && ++appends == 3 ? c.error : 0;
      return step == c.step && file == "B1M2FM.TIE" ? c.error : 0;
    };
    const CommandOutput stopped = folder.undo(files);
    EXPECT_EQ(stopped.status, 1);
    if (c.at_record) {
      EXPECT_NE(stopped.failure.find("No space left"), std::string::npos) << stopped.failure;
    } else {
      EXPECT_NE(stopped.text.find("B1M2FM.TIE: not taken back: cannot write the craft and beam "
                                  "bytes: Input/output error"),
                std::string::npos)
          << stopped.text;
    }
    EXPECT_NE(folder.snapshot(), before_batch);
    files.before_step = nullptr;

    if (c.at_record) {
      const CommandOutput again = folder.undo(files);
      EXPECT_EQ(again.status, 0) << again.text;
      EXPECT_TRUE(again.text.starts_with("Finishing the undo of step 2 (")) << again.text;
      EXPECT_EQ(again.text.find("B1M4IM.TIE"), std::string::npos) << "taken back twice";
      EXPECT_EQ(folder.snapshot(), before_batch);
    }
    // Then the step before it, and then nothing.
    const CommandOutput older = folder.undo(files);
    EXPECT_EQ(older.status, 0);
    EXPECT_TRUE(older.text.starts_with("Taking back step 1 (")) << older.text;
    if (c.at_record) {
      EXPECT_EQ(folder.snapshot(), original);
    } else {
      EXPECT_EQ(folder.missions.read("B1M2FM.TIE"), folder.edited_file("B1M2FM.TIE"));
    }
    EXPECT_NE(folder.undo(files).text.find("nothing left to undo"), std::string::npos);
  }
}

// Undo and redo are a stack: undo, redo, undo again round trips, a second undo goes on to the
// older run, and a redo never brings a run back over a newer change.
TEST(Undo, UndoAndRedoRoundTripAndAreAStack) {
  Folder folder;
  FaultyFileSystem files;
  const auto original = folder.snapshot();
  folder.edit(files, {campaign_target(1, 1)}, tie_bomber);
  const auto first = folder.snapshot();
  folder.edit(files, batch, tie_defender);
  const auto second = folder.snapshot();

  const CommandOutput dry = folder.undo(files, true);
  EXPECT_NE(dry.text.find("B1M1FM.TIE: would be TIE Bomber with a tractor beam again"),
            std::string::npos)
      << dry.text;
  EXPECT_EQ(folder.snapshot(), second);

  EXPECT_EQ(folder.undo(files).status, 0);
  EXPECT_EQ(folder.snapshot(), first);
  const CommandOutput redo = folder.redo(files);
  EXPECT_EQ(redo.status, 0) << redo.text;
  EXPECT_NE(redo.text.find("B1M1FM.TIE: brought back to TIE Defender with a tractor beam\n"),
            std::string::npos)
      << redo.text;
  EXPECT_EQ(folder.snapshot(), second);
  EXPECT_EQ(folder.undo(files).status, 0);
  EXPECT_EQ(folder.snapshot(), first);
  EXPECT_EQ(folder.undo(files).status, 0);  // the older run, never a redo of the newer
  EXPECT_EQ(folder.snapshot(), original);
  EXPECT_EQ(folder.redo(files).status, 0);  // the run taken back last comes back first
  EXPECT_EQ(folder.snapshot(), first);
  EXPECT_EQ(folder.redo(files).status, 0);
  EXPECT_EQ(folder.snapshot(), second);
  EXPECT_NE(folder.redo(files).text.find("nothing to redo"), std::string::npos);

  EXPECT_EQ(folder.undo(files).status, 0);
  folder.edit(files, {campaign_target(2, 1)}, tie_bomber);  // a change on top of the undo
  const auto changed = folder.snapshot();
  const CommandOutput blocked = folder.redo(files);
  EXPECT_NE(blocked.text.find("nothing to redo"), std::string::npos) << blocked.text;
  EXPECT_EQ(folder.snapshot(), changed);
}

// A mission file that fails while others are taken back or restored is named on its line with
// what was being done and why, and the others go on; when the record fails, what was changed
// before it is still told, then the record's failure.
TEST(Undo, AFailingFileIsNamedAndTheRecordsFailureStopsTheCommand) {
  const struct {
    const char* label;
    bool undo;  // else --restore-defaults
    FileStep step;
    int error;
    std::string file;  // the file, or "" for the record
    std::string line;  // the failing file's line, or the failure
  } cases[] = {
      {"undo, a full disk", true, FileStep::write, ENOSPC, "B1M1FM.TIE",
       "B1M1FM.TIE: not taken back: cannot write the craft and beam bytes: No space left on "
       "device\n"},
      {"restore, a full disk", false, FileStep::write, ENOSPC, "B1M2FM.TIE",
       "B1M2FM.TIE: not restored: cannot write the craft and beam bytes: No space left on "
       "device\n"},
      // The look before a restore opens the file through the same file system.
      {"restore, refused at the look", false, FileStep::open, EACCES, "B1M2FM.TIE",
       "B1M2FM.TIE: not restored: cannot open it: Permission denied\n"},
      {"undo, the record", true, FileStep::append, EIO, "", "cannot record the start of a change"},
      {"restore, the record", false, FileStep::append, EIO, "",
       "cannot record the start of a change"},
      {"undo, the record's sync", true, FileStep::sync, EIO, "",
       "cannot force the record to the disk: Input/output error"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    Folder folder;
    FaultyFileSystem files;
    folder.edit(files, {campaign_target(1, 1), campaign_target(1, 2)}, tie_defender);
    const auto edited = folder.snapshot();
    files.fail(c.step, c.file.empty() ? folder.record_path : c.file, c.error);
    ChangeRecord record(files, folder.record_path, folder.here);
    const CommandOutput output =
        c.undo ? folder.undo(files) : restore_defaults(files, record, false);
    EXPECT_EQ(output.status, 1);
    if (c.file.empty()) {
      EXPECT_NE(output.failure.find(folder.record_path + ": " + c.line), std::string::npos)
          << output.failure;
      if (c.step == FileStep::sync) {
        // The files were changed: the change stands, and is told.
        EXPECT_NE(output.text.find("B1M1FM.TIE: taken back to"), std::string::npos);
        EXPECT_NE(folder.snapshot(), edited);
      } else {
        EXPECT_EQ(folder.snapshot(), edited);
      }
      continue;
    }
    EXPECT_NE(output.text.find(c.line), std::string::npos) << output.text;
    const std::string other = c.file == "B1M1FM.TIE" ? "B1M2FM.TIE" : "B1M1FM.TIE";
    EXPECT_EQ(folder.missions.read(other).at(508), 5) << other << " was not taken back";
    EXPECT_EQ(folder.missions.read(c.file), edited.at(c.file));
  }
}

// A batch whose files were all changed but whose record could not be forced to the disk stands:
// the failure says how many files it changed.
TEST(Undo, ABatchWhoseRecordCannotReachTheDiskStillSaysWhatItChanged) {
  Folder folder;
  FaultyFileSystem files;
  files.fail(FileStep::sync, folder.record_path, EIO);
  ChangeRecord record(files, folder.record_path, folder.here);
  try {
    write_batch(batch, record, [&](const MissionTarget& target) {
      write_ship_setting(files, target.file_name, target.craft_position, tie_defender, 1, record);
    });
    ADD_FAILURE() << "the record's failure was not told";
  } catch (const MissionFileError& error) {
    EXPECT_EQ(error.kind(), FailedFile::record);
    ASSERT_TRUE(error.batch());
    EXPECT_EQ(batch_stop_text(*error.batch()),
              "all 4 files of the batch were changed, and their lines are in the record, which "
              "may not yet be on the disk");
  }
  EXPECT_EQ(folder.missions.read("B1M4IM.TIE")
                .at(static_cast<std::size_t>(campaign_target(1, 4).craft_position - 1)),
            tie_defender);
}

// --history tells each step apart, newest first, in the local time, with what it was and whether
// it is taken back; the folder's name is escaped like any argument in a message; the lines it
// skipped are counted. Runs of the older format are steps too.
TEST(History, SaysWhatEachStepWasAndCountsTheLinesItSkipped) {
  const std::string folder = "/games/ti\x1b[31me";
  const auto older = [&](const char* time, const char* run, const char* file, RunKind kind,
                         ShipSetting after) {
    return older_line({time, run, folder, file, 509, {5, 0}, after, kind, ""});
  };
  const auto step = [&](const char* time, std::size_t number, RunKind kind,
                        std::vector<StepFile> changed, std::vector<std::string> of = {},
                        bool closed = true) {
    return step_text(time, number, folder, kind, changed, std::move(of), closed);
  };
  const std::string text =
      older("2026-12-23T20:15:02Z", "a", "B1M1FM.TIE", RunKind::edit, {9, 1}) +
      older("2026-12-23T20:15:02Z", "a", "B1M2FM.TIE", RunKind::edit, {9, 1}) +
      step("2026-12-23T20:16:00Z", 2, RunKind::randomize,
           {{"B1M1FM.TIE", {9, 1}, {7, 0}}, {"B1M2FM.TIE", {9, 1}, {3, 1}}}) +
      "torn\tline\n" +
      step("2026-12-23T20:17:00Z", 3, RunKind::beams,
           {{"B1M1FM.TIE", {7, 0}, {7, 1}}, {"B1M2FM.TIE", {3, 0}, {3, 1}}}) +
      step("2026-12-23T20:18:00Z", 4, RunKind::restore, {{"B1M1FM.TIE", {7, 1}, {5, 0}}}) +
      step("2026-12-23T20:19:00Z", 5, RunKind::undo, {{"B1M1FM.TIE", {5, 0}, {7, 1}}}, {"4"}) +
      step("2026-12-23T20:20:00Z", 6, RunKind::redo, {}, {"4"}, false) +
      step_text("2026-12-23T20:21:00Z", 7, "/elsewhere", RunKind::edit,
                {{"B1M1FM.TIE", {5, 0}, {9, 1}}});
  const CommandOutput history = history_of({text, "/state/changes.tsv"}, folder);
  EXPECT_EQ(history.warning,
            "/state/changes.tsv: 1 line was skipped: it is not a whole, well-formed line of the "
            "record");
  const std::vector<std::string> expected = {
      "Changes recorded in '/games/ti\\x1b[31me', newest first:",
      R"(step 6    redo of step 4 \(\d\d:\d\d:00\)     0 files  no file changed  \(stopped part-way\))",
      R"(step 5    undo of step 4 \(\d\d:\d\d:00\)     1 file   set to TIE Bomber with a tractor beam)",
      "step 4    restore defaults              1 file   set to TIE Fighter with no tractor beam",
      "step 3    tractor beams added           2 files  given a tractor beam",
      "step 2    randomize                     2 files  set to various craft",
      "step 1    edit                          2 files  set to TIE Defender with a tractor beam",
  };
  std::vector<std::string> lines;
  for (std::size_t at = 0, end; (end = history.text.find('\n', at)) != std::string::npos;
       at = end + 1) {
    lines.push_back(history.text.substr(at, end - at));
  }
  ASSERT_EQ(lines.size(), expected.size()) << history.text;
  EXPECT_EQ(lines[0], expected[0]);
  const std::string when = R"(  \d{4}-\d\d-\d\d \d\d:\d\d:\d\d [+-]\d\d:\d\d  )";
  for (std::size_t i = 1; i < lines.size(); ++i) {
    EXPECT_TRUE(std::regex_match(lines[i], std::regex(when + expected[i]))) << lines[i];
  }
  // Nothing of this folder: which record was read.
  EXPECT_NE(history_of({text, "/state/changes.tsv"}, "/other")
                .text.find("the record '/state/changes.tsv' holds no change made there"),
            std::string::npos);
}

}  // namespace
}  // namespace hw::test
