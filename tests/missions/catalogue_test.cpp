// The mission catalogue and the craft tables: lookups, positions and the order batches walk in.
#include "missions/catalogue.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "missions/ship_setting.hpp"

namespace hw {
namespace {

// Tests the catalogue's lookups in two ways: against literal names, positions and codes, and
// against the campaign_missions and chamber_missions tables walked row by row. The literals matter
// because a lookup that reads a table would agree with it even where the table is wrong. The
// target lists used by batches are then compared with lists built from the same tables, whole and
// in slices, so a change to the order of the rows shows up there too.
TEST(Catalogue, CampaignFileNameAnswersNoneForMissionsABattleLacks) {
  struct Case {
    int battle;
    int mission;
    std::optional<std::string_view> name;
  };
  const std::vector<Case> cases = {
      {6, 5, std::nullopt}, {6, 6, std::nullopt}, {2, 6, std::nullopt}, {4, 6, std::nullopt},
      {5, 6, std::nullopt}, {7, 6, std::nullopt}, {1, 6, "B1M6GM.TIE"}, {3, 6, "B3M6GM.TIE"},
      {6, 4, "B6M4GW.TIE"}, {2, 2, "B2M2BW.TIE"}, {2, 3, "B2M3IW.TIE"}, {1, 1, "B1M1FM.TIE"},
      {7, 5, "B7M5DM.TIE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.battle) + "," + std::to_string(c.mission));
    EXPECT_EQ(campaign_file_name(c.battle, c.mission), c.name);
  }
  // Every mission key a campaign screen accepts, for every battle: exactly the table's rows.
  int found = 0;
  for (int battle = 1; battle <= battles_in(Edition::thirteen_battles); ++battle) {
    // Runs to the longest battle's count for every battle, so the numbers past a shorter battle's
    // end are tried as well. Battle 6 has four missions, so 5 and up must give no name.
    for (int mission = 1; mission <= most_missions_in_a_battle; ++mission) {
      const bool exists = mission <= missions_in_battle(battle);
      EXPECT_EQ(campaign_file_name(battle, mission).has_value(), exists)
          << battle << "," << mission;
      found += exists ? 1 : 0;
    }
  }
  // Both sides of the check above come from the catalogue, so this fixed total catches them being
  // wrong together.
  EXPECT_EQ(found, 76);
}

TEST(Catalogue, LookupsAgreeWithTheTablesTheyWalk) {
  EXPECT_EQ(chamber_file_name(2, 2), "HI2W.TIE");
  EXPECT_EQ(chamber_file_name(6, 4), "HD4M.TIE");
  EXPECT_EQ(default_setting_text(5, 4), "TIE Advanced with no tractor beam.");
  EXPECT_EQ(default_setting_text(7, 4), "TIE Defender with a tractor beam.");
  // Looking up each row by its own numbers must lead back to that row; two rows with the same
  // numbers but different names would fail here.
  for (const CampaignMission& m : campaign_missions) {
    SCOPED_TRACE(m.file_name);
    EXPECT_EQ(campaign_file_name(m.battle, m.mission), m.file_name);
    EXPECT_EQ(default_setting_text(m.battle, m.mission), m.default_setting.text);
  }
  for (const ChamberMission& m : chamber_missions) {
    SCOPED_TRACE(m.file_name);
    EXPECT_EQ(chamber_file_name(m.set, m.mission), m.file_name);
  }
}

// The game's own names: upper case, ".TIE", "BbMm" for a campaign mission, "H" for the Combat
// Chamber, with the letter of the craft the mission is flown in, and no name twice.
TEST(Catalogue, NamesAreTheGamesAndDistinct) {
  std::set<std::string_view> names;
  for (const CampaignMission& m : campaign_missions) {
    SCOPED_TRACE(m.file_name);
    const std::string prefix = "B" + std::to_string(m.battle) + "M" + std::to_string(m.mission);
    // A two-digit battle adds one character: B9M1DW.TIE has 10, B10M1GW.TIE has 11.
    EXPECT_EQ(m.file_name.size(), m.battle < 10 ? 10U : 11U);
    EXPECT_TRUE(m.file_name.starts_with(prefix));
    EXPECT_TRUE(m.file_name.ends_with(".TIE"));
    names.insert(m.file_name);
  }
  const std::string set_letters = "FIBAGDM";  // ShipChoice order
  for (const ChamberMission& m : chamber_missions) {
    SCOPED_TRACE(m.file_name);
    const std::string prefix = std::string("H") + set_letters[static_cast<std::size_t>(m.set - 1)] +
                               std::to_string(m.mission);
    EXPECT_EQ(m.file_name.size(), 8U);
    EXPECT_TRUE(m.file_name.starts_with(prefix));
    EXPECT_TRUE(m.file_name.ends_with(".TIE"));
    names.insert(m.file_name);
  }
  // The set keeps one copy of equal names, so a total of 76 + 28 shows that none repeats, within a
  // family or across the two.
  EXPECT_EQ(names.size(), 104U);
}

TEST(Catalogue, CraftPositionIsThePlayersGroup) {
  struct Case {
    Family family;
    int number;
    int mission;
    int position;
  };
  const std::vector<Case> cases = {
      {Family::campaign, 2, 2, 1677}, {Family::campaign, 2, 3, 2261}, {Family::campaign, 2, 1, 509},
      {Family::campaign, 2, 4, 509},  {Family::campaign, 3, 2, 509},  {Family::campaign, 1, 3, 509},
      {Family::chamber, 2, 2, 509},   {Family::chamber, 2, 3, 509},
  };
  for (const Case& c : cases) {
    // to_string turns the comparison into 1 for campaign and 0 for chamber, so the first case is
    // traced as 1:2,2.
    SCOPED_TRACE(std::to_string(c.family == Family::campaign) + ":" + std::to_string(c.number) +
                 "," + std::to_string(c.mission));
    EXPECT_EQ(craft_position(c.family, c.number, c.mission), c.position);
  }
  int elsewhere = 0;
  for (const CampaignMission& m : campaign_missions) {
    elsewhere += craft_position(Family::campaign, m.battle, m.mission) != 509 ? 1 : 0;
  }
  // The two are B2M2BW.TIE and B2M3IW.TIE from the cases above; every other campaign row must
  // answer 509.
  EXPECT_EQ(elsewhere, 2);
}

// The menu numbers run in menu order, the game's codes do not: the fifth choice is the Assault
// Gunboat (16) and the sixth the TIE Defender (9).
TEST(ShipSetting, CraftForChoiceMapsMenuNumbersToTheGamesCodes) {
  struct Case {
    int choice;
    CraftCode code;
    std::string_view label;
  };
  // The space on each side is part of the label, so the comparisons fail if it is trimmed.
  const std::vector<Case> cases = {
      {1, 5, " TIE Fighter "},   {2, 6, " TIE Interceptor "},  {3, 7, " TIE Bomber "},
      {4, 8, " TIE Advanced "},  {5, 16, " Assault Gunboat "}, {6, 9, " TIE Defender "},
      {7, 12, " Missile Boat "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.choice);
    EXPECT_EQ(craft_for_choice(c.choice), c.code);
    EXPECT_EQ(craft_label(c.code), c.label);
    EXPECT_EQ(craft_label_for_choice(c.choice), c.label);
  }
  // Codes that belong to no craft must give an empty label. 10 lies in the gap between 9 and 12,
  // and 17 is just past the highest code, 16.
  for (const int code : {0, 3, 10, 17, 255}) {
    EXPECT_EQ(craft_label(static_cast<CraftCode>(code)), "") << code;
  }
}

// Compares field by field, so a failure names the mission and the field. The size check is fatal
// because the loop indexes both lists, but it leaves only this helper: the calling test carries on
// with its next comparison.
void expect_targets(const std::vector<MissionTarget>& got,
                    const std::vector<MissionTarget>& expected) {
  ASSERT_EQ(got.size(), expected.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    SCOPED_TRACE(expected[i].file_name);
    EXPECT_EQ(got[i].family, expected[i].family);
    EXPECT_EQ(got[i].number, expected[i].number);
    EXPECT_EQ(got[i].mission, expected[i].mission);
    EXPECT_EQ(got[i].file_name, expected[i].file_name);
    EXPECT_EQ(got[i].craft_position, expected[i].craft_position);
  }
}

// Batches visit their missions in catalogue order, each with its own file and position.
TEST(Catalogue, TargetListsFollowTheCatalogueOrder) {
  std::vector<MissionTarget> campaign;
  for (const CampaignMission& m : campaign_missions) {
    campaign.push_back({Family::campaign, m.battle, m.mission, m.file_name,
                        craft_position(Family::campaign, m.battle, m.mission)});
  }
  expect_targets(all_campaign_targets(Edition::thirteen_battles), campaign);
  // The smaller edition is the front of the same list: battles 1 to 7 hold 6+5+6+5+5+4+5 = 36
  // missions.
  expect_targets(all_campaign_targets(Edition::sixty_files),
                 std::vector<MissionTarget>(campaign.begin(), campaign.begin() + 36));

  // The battles taken one at a time and joined must equal the full walk, so none is skipped,
  // repeated or moved at a battle's edge.
  std::vector<MissionTarget> joined;
  for (int battle = 1; battle <= battles_in(Edition::thirteen_battles); ++battle) {
    SCOPED_TRACE(battle);
    const std::vector<MissionTarget> one = battle_targets(battle);
    EXPECT_EQ(static_cast<int>(one.size()), missions_in_battle(battle));
    joined.insert(joined.end(), one.begin(), one.end());
  }
  expect_targets(joined, campaign);

  std::vector<MissionTarget> chamber;
  for (const ChamberMission& m : chamber_missions) {
    // The position is written out as 509 instead of asked from craft_position, so a chamber
    // mission with any other position fails.
    chamber.push_back({Family::chamber, m.set, m.mission, m.file_name, 509});
  }
  expect_targets(all_chamber_targets(Edition::thirteen_battles), chamber);
  // Six sets of four missions make 24.
  expect_targets(all_chamber_targets(Edition::sixty_files),
                 std::vector<MissionTarget>(chamber.begin(), chamber.begin() + 24));
  // Set 2 follows the four rows of set 1, so it fills indexes 4 to 7; the end of the range, 8, is
  // not included.
  expect_targets(chamber_set_targets(2),
                 std::vector<MissionTarget>(chamber.begin() + 4, chamber.begin() + 8));

  // Mission 3 of group 2 in both families: the same numbers must lead to different files and
  // positions.
  const MissionTarget b2m3 = campaign_target(2, 3);
  EXPECT_EQ(b2m3.file_name, "B2M3IW.TIE");
  EXPECT_EQ(b2m3.craft_position, 2261);
  const MissionTarget hi3m = chamber_target(2, 3);
  EXPECT_EQ(hi3m.file_name, "HI3M.TIE");
  EXPECT_EQ(hi3m.craft_position, 509);
}

}  // namespace
}  // namespace hw
