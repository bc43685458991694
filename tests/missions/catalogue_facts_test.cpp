// Every mission of the whole game against the facts of the game's own files: battle or set,
// mission, file name, craft position and the default the game ships, in catalogue order.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "missions/catalogue.hpp"
#include "missions/ship_setting.hpp"

namespace hw {
namespace {

// "B" for a battle, "H" for a Combat Chamber set; the number, the mission, the file, the
// 1-based position of the craft byte and the default in the mission screen's words.
constexpr const char* game_facts = R"(
B 1 1 B1M1FM.TIE 509 TIE Fighter with no tractor beam.
B 1 2 B1M2FM.TIE 509 TIE Fighter with no tractor beam.
B 1 3 B1M3BM.TIE 509 TIE Bomber with no tractor beam.
B 1 4 B1M4IM.TIE 509 TIE Interceptor with no tractor beam.
B 1 5 B1M5GM.TIE 509 Assault Gunboat with no tractor beam.
B 1 6 B1M6GM.TIE 509 Assault Gunboat with no tractor beam.
B 2 1 B2M1FW.TIE 509 TIE Fighter with no tractor beam.
B 2 2 B2M2BW.TIE 1677 TIE Bomber with no tractor beam.
B 2 3 B2M3IW.TIE 2261 TIE Interceptor with no tractor beam.
B 2 4 B2M4GW.TIE 509 Assault Gunboat with no tractor beam.
B 2 5 B2M5FW.TIE 509 TIE Fighter with no tractor beam.
B 3 1 B3M1BM.TIE 509 TIE Bomber with no tractor beam.
B 3 2 B3M2BM.TIE 509 TIE Bomber with no tractor beam.
B 3 3 B3M3FM.TIE 509 TIE Fighter with no tractor beam.
B 3 4 B3M4GM.TIE 509 Assault Gunboat with no tractor beam.
B 3 5 B3M5BM.TIE 509 TIE Bomber with no tractor beam.
B 3 6 B3M6GM.TIE 509 Assault Gunboat with no tractor beam.
B 4 1 B4M1FM.TIE 509 TIE Fighter with no tractor beam.
B 4 2 B4M2BM.TIE 509 TIE Bomber with no tractor beam.
B 4 3 B4M3BM.TIE 509 TIE Bomber with no tractor beam.
B 4 4 B4M4IM.TIE 509 TIE Interceptor with no tractor beam.
B 4 5 B4M5GM.TIE 509 Assault Gunboat with no tractor beam.
B 5 1 B5M1IW.TIE 509 TIE Interceptor with no tractor beam.
B 5 2 B5M2GW.TIE 509 Assault Gunboat with no tractor beam.
B 5 3 B5M3GW.TIE 509 Assault Gunboat with no tractor beam.
B 5 4 B5M4AW.TIE 509 TIE Advanced with no tractor beam.
B 5 5 B5M5GW.TIE 509 Assault Gunboat with no tractor beam.
B 6 1 B6M1AW.TIE 509 TIE Advanced with no tractor beam.
B 6 2 B6M2AW.TIE 509 TIE Advanced with no tractor beam.
B 6 3 B6M3GW.TIE 509 Assault Gunboat with no tractor beam.
B 6 4 B6M4GW.TIE 509 Assault Gunboat with no tractor beam.
B 7 1 B7M1AM.TIE 509 TIE Advanced with a tractor beam.
B 7 2 B7M2AM.TIE 509 TIE Advanced with a tractor beam.
B 7 3 B7M3AW.TIE 509 TIE Advanced with a tractor beam.
B 7 4 B7M4DW.TIE 509 TIE Defender with a tractor beam.
B 7 5 B7M5DM.TIE 509 TIE Defender with a tractor beam.
B 8 1 B8M1AM.TIE 509 TIE Defender with no tractor beam.
B 8 2 B8M2DM.TIE 509 TIE Defender with no tractor beam.
B 8 3 B8M3DM.TIE 509 TIE Defender with no tractor beam.
B 8 4 B8M4DM.TIE 509 TIE Defender with no tractor beam.
B 8 5 B8M5DM.TIE 509 TIE Defender with no tractor beam.
B 8 6 B8M6DM.TIE 509 TIE Defender with no tractor beam.
B 9 1 B9M1DW.TIE 509 TIE Defender with a tractor beam.
B 9 2 B9M2DW.TIE 509 TIE Defender with a tractor beam.
B 9 3 B9M3DW.TIE 509 TIE Defender with a tractor beam.
B 9 4 B9M4DW.TIE 509 TIE Defender with a tractor beam.
B 9 5 B9M5DW.TIE 509 TIE Defender with a tractor beam.
B 9 6 B9M6DW.TIE 509 TIE Defender with a tractor beam.
B 10 1 B10M1GW.TIE 509 Assault Gunboat with a tractor beam.
B 10 2 B10M2GW.TIE 509 Assault Gunboat with a tractor beam.
B 10 3 B10M3AM.TIE 509 TIE Advanced with no tractor beam.
B 10 4 B10M4MM.TIE 509 Missile Boat with no tractor beam.
B 10 5 B10M5MM.TIE 509 Missile Boat with a tractor beam.
B 10 6 B10M6MW.TIE 509 Missile Boat with a tractor beam.
B 11 1 B11M1MW.TIE 509 Missile Boat with a tractor beam.
B 11 2 B11M2MW.TIE 509 Missile Boat with a jamming beam.
B 11 3 B11M3MW.TIE 509 Missile Boat with a tractor beam.
B 11 4 B11M4MW.TIE 509 Missile Boat with a tractor beam.
B 11 5 B11M5MW.TIE 509 Missile Boat with a tractor beam.
B 11 6 B11M6MW.TIE 509 Missile Boat with a tractor beam.
B 11 7 B11M7MW.TIE 509 Missile Boat with a tractor beam.
B 12 1 B12M1AM.TIE 509 TIE Advanced with no tractor beam.
B 12 2 B12M2AM.TIE 509 TIE Advanced with no tractor beam.
B 12 3 B12M3GM.TIE 509 Assault Gunboat with no tractor beam.
B 12 4 B12M4MM.TIE 509 Missile Boat with a tractor beam.
B 12 5 B12M5MM.TIE 509 Missile Boat with a tractor beam.
B 12 6 B12M6MM.TIE 509 Missile Boat with a tractor beam.
B 12 7 B12M7MM.TIE 509 Missile Boat with a tractor beam.
B 13 1 B13M1MM.TIE 509 Missile Boat with a tractor beam.
B 13 2 B13M2MM.TIE 509 Missile Boat with a tractor beam.
B 13 3 B13M3MM.TIE 509 Missile Boat with a tractor beam.
B 13 4 B13M4MM.TIE 509 Missile Boat with a tractor beam.
B 13 5 B13M5AW.TIE 509 TIE Advanced with a jamming beam.
B 13 6 B13M6AW.TIE 509 TIE Advanced with a jamming beam.
B 13 7 B13M7AW.TIE 509 TIE Advanced with a tractor beam.
B 13 8 B13M8AW.TIE 509 TIE Advanced with a tractor beam.
H 1 1 HF1W.TIE 509 TIE Fighter with no tractor beam.
H 1 2 HF2W.TIE 509 TIE Fighter with no tractor beam.
H 1 3 HF3M.TIE 509 TIE Fighter with no tractor beam.
H 1 4 HF4M.TIE 509 TIE Fighter with no tractor beam.
H 2 1 HI1W.TIE 509 TIE Interceptor with no tractor beam.
H 2 2 HI2W.TIE 509 TIE Interceptor with no tractor beam.
H 2 3 HI3M.TIE 509 TIE Interceptor with no tractor beam.
H 2 4 HI4M.TIE 509 TIE Interceptor with no tractor beam.
H 3 1 HB1W.TIE 509 TIE Bomber with no tractor beam.
H 3 2 HB2W.TIE 509 TIE Bomber with no tractor beam.
H 3 3 HB3M.TIE 509 TIE Bomber with no tractor beam.
H 3 4 HB4M.TIE 509 TIE Bomber with no tractor beam.
H 4 1 HA1W.TIE 509 TIE Advanced with no tractor beam.
H 4 2 HA2W.TIE 509 TIE Advanced with no tractor beam.
H 4 3 HA3M.TIE 509 TIE Advanced with no tractor beam.
H 4 4 HA4M.TIE 509 TIE Advanced with no tractor beam.
H 5 1 HG1W.TIE 509 Assault Gunboat with no tractor beam.
H 5 2 HG2W.TIE 509 Assault Gunboat with no tractor beam.
H 5 3 HG3M.TIE 509 Assault Gunboat with no tractor beam.
H 5 4 HG4M.TIE 509 Assault Gunboat with no tractor beam.
H 6 1 HD1W.TIE 509 TIE Defender with a tractor beam.
H 6 2 HD2W.TIE 509 TIE Defender with a tractor beam.
H 6 3 HD3M.TIE 509 TIE Defender with a tractor beam.
H 6 4 HD4M.TIE 509 TIE Defender with a tractor beam.
H 7 1 HM1W.TIE 509 Missile Boat with a tractor beam.
H 7 2 HM2W.TIE 509 Missile Boat with a tractor beam.
H 7 3 HM3M.TIE 509 Missile Boat with no tractor beam.
H 7 4 HM4M.TIE 509 Missile Boat with a tractor beam.
)";

// Checks the catalogue against 104 missions written out as text, so a mistake in the catalogue's
// data can't hide behind lookups that merely agree with each other. facts() turns the text into
// one Fact per line. The first test compares each Fact with a lookup by number and with the entry
// at the same index in the full walk, so the order of the lines matters as much as their content.
// The other two tests don't use the table: one tells the edition from lists of file names, the
// other puts craft and beam codes into words.
struct Fact {
  Family family;
  int number;
  int mission;
  std::string file;
  int position;
  std::string default_text;
};

// Extraction with >> skips the newline that opens the raw string and the ones between lines, so
// blank lines need no handling. A line whose numbers don't parse ends the loop and drops every
// line after it; the caller's count of 104 is what catches that.
std::vector<Fact> facts() {
  std::vector<Fact> all;
  std::istringstream in(game_facts);
  std::string kind;
  // One Fact serves the whole loop. That works because each pass sets all six fields before
  // push_back copies it.
  Fact fact;
  // The file name is read as a single word, so it can't contain a space. The first line gives B,
  // 1, 1, B1M1FM.TIE and 509, which leaves the stream just before the words of the default.
  while (in >> kind >> fact.number >> fact.mission >> fact.file >> fact.position) {
    // The default contains spaces, so it is taken up to the end of the line. std::ws first drops
    // the space after the position; without it the text would start with a blank and fail every
    // comparison.
    std::getline(in >> std::ws, fact.default_text);
    // Only B is tested for, so any other letter is taken as a chamber set.
    fact.family = kind == "B" ? Family::campaign : Family::chamber;
    all.push_back(fact);
  }
  return all;
}

TEST(CatalogueFacts, EveryMissionOfTheWholeGameHasItsFileAndDefault) {
  const std::vector<Fact> table = facts();
  // 76 campaign missions plus 28 chamber missions, four in each of the seven sets.
  ASSERT_EQ(table.size(), 104U);
  // Campaign first and chamber after it, to match the table's B lines followed by its H lines.
  // Index 76 is therefore HF1W.TIE in both.
  std::vector<MissionTarget> walked = all_campaign_targets(Edition::thirteen_battles);
  for (const MissionTarget& t : all_chamber_targets(Edition::thirteen_battles)) {
    walked.push_back(t);
  }
  // Fatal on a mismatch, because the loop below uses the table's index on walked as well.
  ASSERT_EQ(walked.size(), table.size());
  for (std::size_t i = 0; i < table.size(); ++i) {
    const Fact& fact = table[i];
    SCOPED_TRACE(fact.file);
    // Looked up by number instead of taken from walked, so the lookup and the walk are each held
    // against the same row.
    const MissionTarget target = fact.family == Family::campaign
                                     ? campaign_target(fact.number, fact.mission)
                                     : chamber_target(fact.number, fact.mission);
    EXPECT_EQ(target.file_name, fact.file);
    EXPECT_EQ(target.craft_position, fact.position);
    // The catalogue's text ends with a full stop, as the table's does. setting_words gives none,
    // which is why one is added in the comparison that follows.
    EXPECT_EQ(default_setting_text(target), fact.default_text);
    // The bytes a restore writes say what the words say.
    EXPECT_EQ(setting_words(default_setting(target)) + ".", fact.default_text);
    // One mission left out and another listed twice would keep the size right; comparing names
    // index by index shows it.
    EXPECT_EQ(walked[i].file_name, fact.file) << "catalogue order";
    // The 1994 edition's missions are battles 1 to 7 and sets 1 to 6, and no others.
    const bool in_1994 = fact.number <= (fact.family == Family::campaign ? 7 : 6);
    // In the campaign the answer changes between B7M5DM.TIE, which gives false, and B8M1AM.TIE,
    // which gives true. In the chamber it changes between HD4M.TIE in set 6 and HM1W.TIE in set 7.
    EXPECT_EQ(only_in_thirteen_battles(fact.file), !in_1994);
  }
  // The training mission has no row in the table, so it is asked about separately. It must not
  // count as a sign of the larger edition.
  EXPECT_FALSE(only_in_thirteen_battles(training_file_name));
}

TEST(CatalogueFacts, TheEditionIsToldByTheFilesOfBattlesEightToThirteenAndSetSeven) {
  struct Case {
    std::vector<std::string> names;
    Edition edition;
  };
  // One name from the later battles or from set 7 is enough, and case doesn't matter: b13m8aw.tie
  // alone decides for thirteen battles. An empty list gives the sixty-file edition, and so does
  // TRAIN.TIE beside a battle 1 file. B8M1AM.TIE.bak must not count, so a name has to match as a
  // whole and not just at its start.
  const std::vector<Case> cases = {
      {{}, Edition::sixty_files},
      {{"B1M1FM.TIE", "HD4M.TIE", "B7M5DM.TIE"}, Edition::sixty_files},
      {{"TRAIN.TIE", "B1M1FM.TIE"}, Edition::sixty_files},
      {{"B1M1FM.TIE", "b13m8aw.tie"}, Edition::thirteen_battles},
      {{"HM3M.TIE"}, Edition::thirteen_battles},
      {{"B8M1AM.TIE.bak"}, Edition::sixty_files},
  };
  for (const Case& c : cases) {
    // Calling back() on an empty vector is undefined, and the first case has no names, so it gets
    // a label of its own.
    SCOPED_TRACE(c.names.empty() ? "none" : c.names.back());
    EXPECT_EQ(edition_of(c.names), c.edition);
  }
  EXPECT_EQ(battles_in(Edition::sixty_files), 7);
  EXPECT_EQ(battles_in(Edition::thirteen_battles), 13);
  EXPECT_EQ(chamber_sets_in(Edition::sixty_files), 6);
  EXPECT_EQ(chamber_sets_in(Edition::thirteen_battles), 7);
  EXPECT_EQ(craft_choices_in(Edition::sixty_files), 6);
  // The table's Missile Boat lines all lie in battles 10 to 13 and set 7, which fits a seventh
  // craft choice that comes only with thirteen battles.
  EXPECT_EQ(craft_choices_in(Edition::thirteen_battles), 7);
}

TEST(ShipSetting, BeamsAreNamed) {
  struct Case {
    ShipSetting setting;
    std::string words;
  };
  // Each setting is a craft code followed by a beam byte, and the bytes 0 to 3 have words. The
  // last case has neither a known craft nor a known beam; both must then appear as numbers, so
  // that an unexpected byte is still reported. The words carry no full stop here.
  const std::vector<Case> cases = {
      {{tie_advanced, 0}, "TIE Advanced with no tractor beam"},
      {{tie_advanced, 1}, "TIE Advanced with a tractor beam"},
      {{tie_advanced, 2}, "TIE Advanced with a jamming beam"},
      {{missile_boat, 3}, "Missile Boat with a decoy beam"},
      {{17, 4}, "craft 17 with beam byte 4"},
  };
  for (const Case& c : cases) EXPECT_EQ(setting_words(c.setting), c.words);
}

}  // namespace
}  // namespace hw
