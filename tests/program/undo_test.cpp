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
#include "shell/confirm_and_write.hpp"
#include "support/faulty_files.hpp"
#include "support/mission_folder.hpp"

namespace hw::test {
namespace {

const std::vector<MissionTarget> batch = {campaign_target(1, 1), campaign_target(1, 2),
                                          campaign_target(1, 3), campaign_target(1, 4)};

std::string read_text(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A mission folder with its record beside the missions, and the commands run as the program
// runs them: each a run of its own, reading the record under its lock.
class Folder {
 public:
  MissionFolder missions;  // first: the paths below are in it
  std::string record_path = (missions.path() / "changes.tsv").string();
  std::string here = missions.path().string();

  // The missions without the record.
  std::map<std::string, Bytes> snapshot() const {
    auto now = missions.snapshot();
    now.erase("changes.tsv");
    return now;
  }
  // One run that sets `names` to `craft` with a beam, one file at a time, as a batch does.
  void edit(FileSystem& files, const std::vector<MissionTarget>& targets, CraftCode craft) {
    ChangeRecord record(files, record_path, "edit-" + std::to_string(++runs_), here);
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
  }
  CommandOutput undo(FileSystem& files, bool dry_run = false) {
    return command(files, true, dry_run);
  }
  CommandOutput redo(FileSystem& files, bool dry_run = false) {
    return command(files, false, dry_run);
  }

 private:
  CommandOutput command(FileSystem& files, bool undo, bool dry_run) {
    ChangeRecord keeping(files, record_path, "command-" + std::to_string(++runs_), here);
    ChangeRecord none;
    ChangeRecord& record = dry_run ? none : keeping;
    const std::string text = dry_run ? read_text(record_path) : record.text();
    return undo ? undo_last_run(files, {text, record_path}, here, record, dry_run)
                : redo_last_undo(files, {text, record_path}, here, record, dry_run);
  }
  int runs_ = 0;
};

// A write that fails after its change was recorded leaves a run that changed nothing: --undo
// says so and takes back the run before it.
TEST(Undo, ARunThatHadNoEffectIsPassedOverAndTheOneBeforeItTakenBack) {
  Folder folder;
  FaultyFileSystem files;
  const auto original = folder.snapshot();
  folder.edit(files, batch, tie_defender);
  files.fail(FileStep::write, "B1M1FM.TIE", EIO);
  EXPECT_THROW(folder.edit(files, batch, tie_bomber), MissionFileError);
  files.before_step = nullptr;

  const CommandOutput undo = folder.undo(files);
  EXPECT_EQ(undo.status, 0) << undo.text;
  EXPECT_NE(undo.text.find("it had no effect"), std::string::npos) << undo.text;
  EXPECT_NE(undo.text.find("B1M1FM.TIE: taken back to TIE Fighter with no tractor beam\n"),
            std::string::npos)
      << undo.text;
  EXPECT_EQ(folder.snapshot(), original);
}

// An undo stopped part-way, by the record or by a mission file, is continued by the next one:
// the rest of the same run is taken back and nothing is brought back.
TEST(Undo, AnUndoStoppedPartWayIsContinuedAndNothingReapplied) {
  const struct {
    const char* label;
    FileStep step;
    int error;
    bool at_record;  // else at the third file's write, after its line was recorded
  } cases[] = {
      {"the record is full", FileStep::append, ENOSPC, true},
      {"a mission cannot be written", FileStep::write, EIO, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    Folder folder;
    FaultyFileSystem files;
    const auto original = folder.snapshot();
    folder.edit(files, {campaign_target(7, 1)}, tie_bomber);  // an older run, to stay as it is
    const auto before_batch = folder.snapshot();
    folder.edit(files, batch, tie_defender);
    int appends = 0;
    files.before_step = [&](FileStep step, std::string_view file) {
      if (c.at_record)
        return step == c.step && file == folder.record_path && ++appends == 3 ? c.error : 0;
      return step == c.step && file == "B1M2FM.TIE" ? c.error : 0;
    };
    const CommandOutput stopped = folder.undo(files);
    EXPECT_EQ(stopped.status, 1);
    if (c.at_record) {
      EXPECT_NE(stopped.failure.find("No space left"), std::string::npos) << stopped.failure;
    }
    EXPECT_NE(folder.snapshot(), before_batch);
    files.before_step = nullptr;

    const CommandOutput again = folder.undo(files);
    EXPECT_EQ(again.status, 0) << again.text;
    EXPECT_NE(again.text.find("Taking back the rest of the run of "), std::string::npos)
        << again.text;
    EXPECT_EQ(folder.snapshot(), before_batch);
    // Then the run before it, and then nothing.
    EXPECT_EQ(folder.undo(files).status, 0);
    EXPECT_EQ(folder.snapshot(), original);
    EXPECT_NE(folder.undo(files).text.find("nothing left to undo"), std::string::npos);
    EXPECT_EQ(folder.snapshot(), original);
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
      {"undo, the record", true, FileStep::append, EIO, "", "cannot record the change to"},
      {"restore, the record", false, FileStep::append, EIO, "", "cannot record the change to"},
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
    ChangeRecord record(files, folder.record_path, "command", folder.here);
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
  ChangeRecord record(files, folder.record_path, "edit", folder.here);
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

// --history tells each run apart, newest first, in the local time; the folder's name is escaped
// like any argument in a message; the lines it skipped are counted.
TEST(History, SaysWhatEachRunWasAndCountsTheLinesItSkipped) {
  const std::string folder = "/games/ti\x1b[31me";
  const auto line = [&](const char* time, const char* run, const char* file, RunKind kind,
                        ShipSetting after, const char* of_run = "") {
    return record_line({time, run, folder, file, 509, {5, 0}, after, kind, of_run});
  };
  const std::string text =
      line("2026-12-23T20:15:02Z", "a", "B1M1FM.TIE", RunKind::edit, {9, 1}) +
      line("2026-12-23T20:15:02Z", "a", "B1M2FM.TIE", RunKind::edit, {9, 1}) +
      line("2026-12-23T20:16:00Z", "b", "B1M1FM.TIE", RunKind::randomize, {7, 0}) +
      line("2026-12-23T20:16:00Z", "b", "B1M2FM.TIE", RunKind::randomize, {3, 1}) + "torn\tline\n" +
      line("2026-12-23T20:17:00Z", "c", "B1M1FM.TIE", RunKind::restore, {5, 0}) +
      line("2026-12-23T20:18:00Z", "d", "B1M1FM.TIE", RunKind::undo, {7, 0}, "c") +
      record_line({"2026-12-23T20:19:00Z",
                   "e",
                   "/elsewhere",
                   "B1M1FM.TIE",
                   509,
                   {5, 0},
                   {9, 1},
                   RunKind::edit,
                   {}});
  const CommandOutput history = history_of({text, "/state/changes.tsv"}, folder);
  EXPECT_EQ(history.warning,
            "/state/changes.tsv: 1 line was skipped: it is not a whole, well-formed line of the "
            "record");
  const std::vector<std::string> expected = {
      "Changes recorded in '/games/ti\\x1b[31me', newest first:",
      "undo of \\d\\d:\\d\\d:00  1 file   set to TIE Bomber with no tractor beam",
      "restore defaults  1 file   set to TIE Fighter with no tractor beam",
      "randomize         2 files  set to various craft",
      "edit              2 files  set to TIE Defender with a tractor beam",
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
