// Restoring defaults gives back what the game ships, in both editions: files that hold the
// game's own values are left as they are, and any edit is undone byte for byte.
#include <gtest/gtest.h>

#include "missions/catalogue.hpp"
#include "missions/mission_file.hpp"
#include "program/record_commands.hpp"
#include "program/undo_redo.hpp"
#include "support/mission_folder.hpp"

namespace hw::test {
namespace {

PlatformFileSystem files;

class RestoreEditions : public ::testing::TestWithParam<Edition> {};

TEST_P(RestoreEditions, TheGamesOwnValuesNeedNothingAndEditsComeBackByteForByte) {
  MissionFolder folder(true, GetParam());
  const auto shipped = folder.snapshot();
  ChangeRecord record;

  for (const bool dry_run : {true, false}) {
    const CommandOutput untouched = restore_defaults(files, record, dry_run);
    EXPECT_EQ(untouched.text, "Every mission already has the setting the game ships with.\n");
    EXPECT_EQ(untouched.status, 0);
  }
  EXPECT_EQ(folder.snapshot(), shipped);

  // Every mission of the edition gets a craft and beam the game never gave it, a beam the menus
  // cannot set included.
  std::vector<MissionTarget> all = all_campaign_targets(GetParam());
  for (const MissionTarget& t : all_chamber_targets(GetParam())) all.push_back(t);
  for (const MissionTarget& t : all) {
    write_ship_setting(files, t.file_name, t.craft_position, tie_interceptor, decoy_beam, record);
  }
  const CommandOutput restored = restore_defaults(files, record, false);
  EXPECT_EQ(restored.status, 0) << restored.text;
  EXPECT_NE(restored.text.find("TIE Interceptor with a decoy beam -> TIE Defender with a "
                               "tractor beam"),
            std::string::npos)
      << restored.text;
  EXPECT_EQ(folder.snapshot(), shipped);
}

INSTANTIATE_TEST_SUITE_P(WholeGame, RestoreEditions,
                         ::testing::Values(Edition::sixty_files, Edition::thirteen_battles));

}  // namespace
}  // namespace hw::test
