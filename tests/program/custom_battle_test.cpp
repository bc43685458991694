// A custom battle installed over the originals keeps the game's file names but may fly the
// player in another flight group: that group's two bytes are read, written, listed and taken
// back, and nothing else in the file changes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "missions/mission_file.hpp"
#include "program/mission_list.hpp"
#include "program/record_commands.hpp"
#include "program/undo_redo.hpp"
#include "support/file_text.hpp"
#include "support/mission_folder.hpp"
#include "support/text_lines.hpp"

namespace hw::test {
namespace {

PlatformFileSystem files;

constexpr std::size_t player_byte(std::size_t group) {
  return 0x1CA + group * 0x124 + 0x42;
}

TEST(CustomBattle, ThePlayersGroupIsTheSecondAndItsBytesAreTheOnesUsed) {
  MissionFolder folder;
  // The first group flown by the computer, the second by the player in a shuttle (craft 17).
  Bytes custom = folder.read("B1M1FM.TIE");
  custom[player_byte(0)] = 0;
  custom[player_byte(1)] = 6;
  custom[800] = 17;
  custom[804] = 0;
  folder.write("B1M1FM.TIE", custom);

  EXPECT_EQ(read_ship_setting(files, "B1M1FM.TIE", 509), (ShipSetting{17, 0}));

  const std::string listed = format_mission_list(inspect_all_missions(files));
  const std::vector<std::string> lines = lines_of(listed);
  const auto at = std::find(lines.begin(), lines.end(),
                            "* 1  B1M1FM.TIE  17               no    TIE Fighter with no tractor "
                            "beam.");
  ASSERT_NE(at, lines.end()) << listed;
  EXPECT_EQ(*(at + 1), "     player's group is the 2nd, craft byte at 801");

  const std::string record_path = (folder.path() / "changes.tsv").string();
  const std::string here = folder.path().string();
  {
    ChangeRecord record(files, record_path, here);
    write_ship_setting(files, "B1M1FM.TIE", 509, tie_defender, tractor_beam, record);
    record.end_batch();
  }
  Bytes expected = custom;
  expected[800] = tie_defender;
  expected[804] = tractor_beam;
  EXPECT_EQ(folder.read("B1M1FM.TIE"), expected);
  // The record holds where the bytes went.
  EXPECT_NE(read_text(record_path).find("\tB1M1FM.TIE\t801\t"), std::string::npos)
      << read_text(record_path);

  ChangeRecord record(files, record_path, here);
  const std::string text = read_text(record_path);
  const CommandOutput undo = undo_last_step(files, {text, record_path}, here, record, false);
  EXPECT_EQ(undo.status, 0) << undo.text;
  EXPECT_EQ(folder.read("B1M1FM.TIE"), custom);
}

}  // namespace
}  // namespace hw::test
