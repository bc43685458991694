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

}  // namespace
}  // namespace hw::test
