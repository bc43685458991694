// --undo in-process, where the file layer's hook can make a write fail after its change was
// recorded.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "missions/file_test_hooks.hpp"
#include "missions/mission_file.hpp"
#include "program/record_commands.hpp"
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
  {
    ChangeRecord record(record_path, "edit", here);
    write_ship_setting("B1M1FM.TIE", 509, tie_defender, 1, record);
    test_hooks::before_file_step = [](test_hooks::FileStep step, std::string_view file) {
      return step == test_hooks::FileStep::write && file == "B1M2FM.TIE" ? ENOSPC : 0;
    };
    EXPECT_THROW(write_ship_setting("B1M2FM.TIE", 509, tie_defender, 1, record), MissionFileError);
    test_hooks::before_file_step = nullptr;
    record.end_batch();
  }
  ChangeRecord record(record_path, "undo", here);
  const CommandOutput undo = undo_last_run(read_text(record_path), here, record, false);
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
