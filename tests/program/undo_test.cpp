// --undo in-process, where the tests' file system can make a write fail after its change was
// recorded.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "missions/mission_file.hpp"
#include "program/record_commands.hpp"
#include "support/faulty_files.hpp"
#include "support/mission_folder.hpp"

namespace hw::test {
namespace {

std::string read_text(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The record line comes before the write, so a write that then fails leaves a line for a change
// never made: the undo finds the file as it was and counts that as taken back.
TEST(Undo, AChangeRecordedButNeverMadeIsNothingToTakeBack) {
  MissionFolder folder;
  const auto original = folder.snapshot();
  const std::string record_path = (folder.path() / "changes.tsv").string();
  const std::string here = folder.path().string();
  FaultyFileSystem files;
  {
    ChangeRecord record(files, record_path, "edit", here);
    write_ship_setting(files, "B1M1FM.TIE", 509, tie_defender, 1, record);
    files.fail(FileStep::write, "B1M2FM.TIE", ENOSPC);
    EXPECT_THROW(write_ship_setting(files, "B1M2FM.TIE", 509, tie_defender, 1, record),
                 MissionFileError);
    files.before_step = nullptr;
    record.end_batch();
  }
  ChangeRecord record(files, record_path, "undo", here);
  const CommandOutput undo = undo_last_run(files, read_text(record_path), here, record, false);
  EXPECT_EQ(undo.status, 0);
  EXPECT_EQ(undo.text,
            "Taking back the run of " + parse_record(read_text(record_path)).front().time + " in " +
                here +
                ":\n"
                "B1M2FM.TIE: already TIE Fighter with no tractor beam, nothing to take back\n"
                "B1M1FM.TIE: taken back to TIE Fighter with no tractor beam\n");
  auto now = folder.snapshot();
  now.erase("changes.tsv");
  EXPECT_EQ(now, original);
}

// A mission file that fails while others are taken back or restored is named on its line with
// what was being done and why, and the others go on; a change the record cannot take stops the
// command there, with nothing changed.
TEST(Undo, AFailingFileIsNamedAndTheRecordsFailureStopsTheCommand) {
  const struct {
    const char* label;
    bool undo;  // else --restore-defaults
    FileStep step;
    int error;
    std::string file;  // the file, or "" for the record
    std::string line;  // the failing file's line; "" when the command stops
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
      {"undo, the record", true, FileStep::append, EIO, "", ""},
      {"restore, the record", false, FileStep::append, EIO, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    MissionFolder folder;
    const std::string record_path = (folder.path() / "changes.tsv").string();
    const std::string here = folder.path().string();
    FaultyFileSystem files;
    {
      ChangeRecord record(files, record_path, "edit", here);
      for (const char* name : {"B1M1FM.TIE", "B1M2FM.TIE"}) {
        write_ship_setting(files, name, 509, tie_defender, 1, record);
      }
      record.end_batch();
    }
    auto edited = folder.snapshot();
    edited.erase("changes.tsv");
    files.fail(c.step, c.file.empty() ? record_path : c.file,
               c.step == FileStep::open ? EACCES : ENOSPC);
    ChangeRecord record(files, record_path, "undo", here);
    const auto command = [&] {
      return c.undo ? undo_last_run(files, read_text(record_path), here, record, false)
                    : restore_defaults(files, record, false);
    };
    if (c.line.empty()) {
      try {
        (void)command();
        ADD_FAILURE() << "the command went on without its record";
      } catch (const MissionFileError& error) {
        EXPECT_EQ(error.kind(), FailedFile::record);
        EXPECT_EQ(error.file(), record_path);
      }
      auto now = folder.snapshot();
      now.erase("changes.tsv");
      EXPECT_EQ(now, edited);
      continue;
    }
    const CommandOutput output = command();
    EXPECT_EQ(output.status, 1);
    EXPECT_NE(output.text.find(c.line), std::string::npos) << output.text;
    const std::string other = c.file == "B1M1FM.TIE" ? "B1M2FM.TIE" : "B1M1FM.TIE";
    EXPECT_EQ(folder.read(other).at(508), 5) << other << " was not taken back";
    EXPECT_EQ(folder.read(c.file), edited.at(c.file));
  }
}

}  // namespace
}  // namespace hw::test
