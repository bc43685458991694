// The craft, set and edition tables agree with each other and with the lookups read from them.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "missions/catalogue.hpp"
#include "missions/crafts.hpp"

namespace hw {
namespace {

TEST(CraftTable, EveryRowMapsBackAndEachEditionOffersTheFirstRowsWithoutAGap) {
  std::set<CraftCode> codes;
  for (std::size_t i = 0; i < crafts.size(); ++i) {
    const Craft& craft = crafts.at(i);
    SCOPED_TRACE(std::string(craft.name));
    // `insert` reports false in `second` when the code is already in the set, so two rows sharing
    // a code fail here.
    EXPECT_TRUE(codes.insert(craft.code).second) << "a code twice";
    // Row index 2 must have key '3', which the next check turns back into choice 3. The key is a
    // single character, so this numbering has digits for nine rows at most.
    EXPECT_EQ(craft.key, static_cast<char>('1' + i)) << "menu keys run from 1 in table order";
    EXPECT_EQ(craft_for_choice(craft.key - '0'), craft.code);
    EXPECT_EQ(craft_label(craft.code), " " + std::string(craft.name) + " ");
    EXPECT_EQ(craft_name(craft.code), craft.name);
    EXPECT_EQ(setting_text({craft.code, tractor_beam}),
              std::string(craft.name) + " with a tractor beam.");
  }
  for (const EditionFacts& facts : editions) {
    const int offered = craft_choices_in(facts.edition);
    for (int i = 0; i < static_cast<int>(crafts.size()); ++i) {
      // Comparing with `i < offered` checks both directions: with 4 offered, rows 0 to 3 must be
      // offered and each later row refused.
      EXPECT_EQ(offered_in(crafts.at(static_cast<std::size_t>(i)), facts.edition), i < offered);
    }
  }
  // An unknown craft code gives empty text rather than an exception, and so does an unknown beam
  // value on a known craft.
  EXPECT_TRUE(craft_label(3).empty());
  EXPECT_TRUE(setting_text({tie_fighter, 7}).empty());
}

TEST(CraftTable, EveryDefaultIsACraftOfTheTableOfferedInItsEdition) {
  for (const CampaignMission& m : campaign_missions) {
    SCOPED_TRACE(std::string(m.file_name));
    // The smaller edition is chosen whenever it reaches the mission's battle, so a default must be
    // offered in the earliest edition that has the mission.
    const Edition edition = m.battle <= battles_in(Edition::sixty_files)
                                ? Edition::sixty_files
                                : Edition::thirteen_battles;
    const std::size_t row = craft_row(m.default_setting.setting.craft);
    // A row at or past the table's end stops the test before `crafts.at(row)` can throw.
    ASSERT_LT(row, crafts.size());
    EXPECT_EQ(m.default_setting.text, setting_text(m.default_setting.setting));
    EXPECT_TRUE(offered_in(crafts.at(row), edition));
  }
}

// A set's row is made from its own number and its craft's name: a craft added to the craft table
// adds no set row.
TEST(ChamberSets, RowsAreNumberedFromOneAndNamedAfterACraftOfTheTable) {
  for (const ChamberSet& set : chamber_sets) {
    SCOPED_TRACE(set.number);
    // The loop variable must stay a reference: its address minus the array's start is the set's
    // index, so set 1 sits at index 0.
    EXPECT_EQ(&set - chamber_sets.data(), set.number - 1);
    ASSERT_LT(craft_row(set.craft), crafts.size());
    EXPECT_EQ(chamber_set_title(set.number), craft_label(set.craft));
    EXPECT_EQ(chamber_set_row(set.number),
              std::to_string(set.number) + ") " + craft_name(set.craft));
  }
  // Unlike `craft_label`, a number past the last set throws.
  EXPECT_THROW(chamber_set_title(8), std::out_of_range);
}

TEST(EditionTable, EachEditionHoldsTheFirstBattlesAndSetsOfTheCatalogue) {
  for (const EditionFacts& facts : editions) {
    SCOPED_TRACE(facts.battles);
    ASSERT_LE(facts.chamber_sets, static_cast<int>(chamber_sets.size()));
    int longest = 0;
    for (const CampaignMission& m : campaign_missions_of(facts.edition)) {
      EXPECT_LE(m.battle, facts.battles);
      longest = std::max(longest, m.mission);
    }
    // The loop shows no battle exceeds the edition's count; this shows the last one is reached.
    EXPECT_EQ(campaign_missions_of(facts.edition).back().battle, facts.battles);
    EXPECT_EQ(most_missions_in_battles_of(facts.edition), longest);
    EXPECT_EQ(chamber_missions_of(facts.edition).back().set, facts.chamber_sets);
  }
  // The larger edition must cover the whole catalogue, so no entry is left out of both.
  EXPECT_EQ(campaign_missions_of(Edition::thirteen_battles).size(), campaign_missions.size());
  EXPECT_EQ(chamber_missions_of(Edition::thirteen_battles).size(), chamber_missions.size());
}

}  // namespace
}  // namespace hw
