// The sample mission files are shaped like the game's own, and a file laid out as one of the
// game's own reads and writes as the program expects.
#include "sample_missions.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "missions/catalogue.hpp"
#include "missions/mission_file.hpp"
#include "support/mission_folder.hpp"

namespace hw::test {
namespace {

PlatformFileSystem files;
ChangeRecord unrecorded;  // these tests look at the mission files alone

namespace fs = std::filesystem;

constexpr std::size_t player_flag = 0x42;  // within a flight group: which craft the player flies
constexpr std::size_t craft_in_group = 0x32;

int get16(const Bytes& file, std::size_t at) {
  return static_cast<std::int16_t>(file[at] | (file[at + 1] << 8));
}

// The craft a mission is flown in, from the letter the game puts in its file name.
CraftCode craft_of_letter(char letter) {
  switch (letter) {
    case 'F':
      return 5;
    case 'I':
      return 6;
    case 'B':
      return 7;
    case 'A':
      return 8;
    case 'D':
      return 9;
    case 'G':
      return 16;
    case 'M':
      return 12;
  }
  ADD_FAILURE() << "no craft letter " << letter;
  return 0;
}

struct Expected {
  std::size_t player_group;  // counted from 0
  CraftCode craft;
  BeamFlag beam;
};

// The beam is the mission's default: the craft letters alone do not tell it.
Expected expected_for(const MissionTarget& m) {
  const BeamFlag beam = default_setting(m).beam;
  if (m.family == Family::chamber) return {0, craft_of_letter(m.file_name[1]), beam};
  std::size_t group = 0;
  if (m.file_name == "B2M2BW.TIE") group = 4;  // the fifth group
  if (m.file_name == "B2M3IW.TIE") group = 6;  // the seventh group
  // Battle 8's first mission is flown in a TIE Defender though its name says TIE Advanced.
  const char letter = m.file_name == "B8M1AM.TIE" ? 'D' : m.file_name[m.file_name.size() - 6];
  return {group, craft_of_letter(letter), beam};
}

class SampleEditions : public ::testing::TestWithParam<Edition> {};

TEST_P(SampleEditions, EveryFileIsShapedLikeTheGamesOwn) {
  const Edition edition = GetParam();
  MissionFolder folder(true, edition);
  std::vector<MissionTarget> missions = all_campaign_targets(edition);
  for (const MissionTarget& m : all_chamber_targets(edition)) missions.push_back(m);
  const bool whole_game = edition == Edition::thirteen_battles;
  EXPECT_EQ(folder.snapshot().size(), whole_game ? 105U : 60U);
  EXPECT_EQ(fs::exists(folder.path() / "TRAIN.TIE"), whole_game);
  for (const MissionTarget& m : missions) {
    SCOPED_TRACE(m.file_name);
    const Bytes file = folder.read(std::string(m.file_name));
    EXPECT_EQ(sample::walked_length(file), file.size());
    ASSERT_GE(file.size(), sample::header_size);
    EXPECT_EQ(file[0], 0xFF);
    EXPECT_EQ(file[1], 0xFF);

    const Expected want = expected_for(m);
    const int groups = get16(file, 2);
    ASSERT_GT(groups, static_cast<int>(want.player_group));
    for (std::size_t g = 0; g < static_cast<std::size_t>(groups); ++g) {
      const std::size_t at = sample::header_size + g * sample::flight_group_size;
      EXPECT_EQ(file[at + player_flag] != 0, g == want.player_group) << "group " << g;
    }
    const std::size_t player_at =
        sample::header_size + want.player_group * sample::flight_group_size;
    EXPECT_EQ(static_cast<std::size_t>(m.craft_position), player_at + craft_in_group + 1);
    EXPECT_EQ(read_ship_setting(files, m.file_name, m.craft_position),
              (ShipSetting{want.craft, want.beam}));
  }
}

INSTANTIATE_TEST_SUITE_P(SampleMissions, SampleEditions,
                         ::testing::Values(Edition::sixty_files, Edition::thirteen_battles));

// A folder that holds mission files already is left alone unless overwriting is allowed.
TEST(SampleMissions, RefusesToOverwriteUnlessAllowed) {
  MissionFolder folder(false);
  folder.write("hm2w.tie", {1, 2, 3});
  EXPECT_THROW((void)sample::write_sample_missions(folder.path(), Edition::thirteen_battles,
                                                   sample::Overwrite::refuse),
               std::runtime_error);
  EXPECT_EQ(folder.snapshot().size(), 1U);
  EXPECT_EQ(
      sample::write_sample_missions(folder.path(), Edition::sixty_files, sample::Overwrite::refuse),
      60U);
  EXPECT_EQ(folder.read("hm2w.tie"), (Bytes{1, 2, 3}));
  EXPECT_EQ(sample::write_sample_missions(folder.path(), Edition::thirteen_battles,
                                          sample::Overwrite::allow),
            105U);
}

TEST(SampleMissions, WalkedLengthRejectsWhatIsNotThisFormat) {
  const Bytes good = sample::sample_mission(campaign_target(1, 1));
  Bytes longer = good;
  longer.push_back(0);
  Bytes wrong_mark = good;
  wrong_mark[0] = 0;
  Bytes no_groups = good;
  no_groups[2] = no_groups[3] = 0;
  struct Case {
    const char* label;
    Bytes file;
    std::optional<std::size_t> length;
  };
  const std::vector<Case> cases = {
      {"a sample", good, good.size()},
      {"one byte more", longer, good.size()},
      {"cut short", Bytes(good.begin(), good.end() - 1), std::nullopt},
      {"no format mark", wrong_mark, std::nullopt},
      {"no flight group", no_groups, std::nullopt},
      {"a pattern", patterned_bytes(4000), std::nullopt},
      {"empty", {}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(sample::walked_length(c.file), c.length);
  }
}

void put16(Bytes& file, std::size_t at, std::size_t value) {
  file[at] = static_cast<std::uint8_t>(value & 0xFF);
  file[at + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

// A file laid out as the game's own battle 2 mission 1 is: 35 flight groups and 16 messages,
// 16,489 bytes in all, the player's group "Alpha" first and flown from its second craft, TIE
// Bombers with torpedoes and concussion missiles in the groups after it, and a briefing and
// questions that hold text, so every length the walk reads is one it must skip.
Bytes shaped_like_the_games_battle_2_mission_1() {
  constexpr std::size_t groups = 35, messages = 16, size = 16489;
  constexpr std::size_t texts = 64 + 20;  // the briefing's tags and strings, then the questions
  constexpr std::size_t fixed =
      1520 + groups * sample::flight_group_size + messages * sample::message_size - texts * 2;
  Bytes file(fixed, 0);
  put16(file, 0x00, 0xFFFF);
  put16(file, 0x02, groups);
  put16(file, 0x04, messages);
  put16(file, 0x06, 3);
  file[0x0A] = 1;
  struct Group {
    std::string_view name;
    CraftCode craft;
    std::uint8_t count, warhead, beam, player;
  };
  // Alpha (the player's) and two groups of TIE Fighters, then groups 3 to 6 (from 0), TIE Bombers:
  // Beta with torpedoes, Delta with concussion missiles. Interceptors after them.
  const Group named[] = {
      {"Alpha", 5, 3, 0, 0, 2}, {"Gamma", 5, 3, 0, 0, 0}, {"Zeta", 5, 3, 0, 0, 0},
      {"Beta", 7, 3, 4, 0, 0},  {"Beta", 7, 3, 4, 0, 0},  {"Delta", 7, 3, 3, 0, 0},
      {"Delta", 7, 3, 3, 0, 0},
  };
  for (std::size_t g = 0; g < groups; ++g) {
    const Group group =
        g < std::size(named) ? named[g] : Group{"Mu", 6, 2, 0, std::uint8_t(g % 2), 0};
    const std::size_t at = sample::header_size + g * sample::flight_group_size;
    for (std::size_t i = 0; i < group.name.size(); ++i) {
      file[at + i] = static_cast<std::uint8_t>(group.name[i]);
    }
    file[at + 0x32] = group.craft;
    file[at + 0x33] = group.count;
    file[at + 0x35] = group.warhead;
    file[at + 0x36] = group.beam;
    file[at + 0x37] = 1;
    file[at + 0x42] = group.player;
  }
  const std::size_t briefing = sample::header_size + groups * sample::flight_group_size +
                               messages * sample::message_size + 3 * 0x1C;
  file[briefing + 0x0A] = 0x0F;  // the briefing ends at time 9999
  file[briefing + 0x0B] = 0x27;
  file[briefing + 0x0C] = 0x22;
  // Texts of uneven lengths; the last question takes what is left of the file's size.
  std::size_t left = size - fixed - texts * 2;
  for (std::size_t i = 0; i < texts; ++i) {
    const std::size_t length = i + 1 < texts ? 10 + (i * 13) % 50 : left;
    left -= length;
    Bytes text(length + 2, static_cast<std::uint8_t>('a' + i % 26));
    put16(text, 0, length);
    file.insert(file.end(), text.begin(), text.end());
  }
  return file;
}

// A file shaped like the game's own battle 2 mission 1 (built here from its known layout, as the
// game's files are not ours to ship): the walk reads it whole and a write changes two bytes.
TEST(SampleMissions, AFileShapedLikeTheGamesOwnWalksAndTakesATwoByteWrite) {
  const Bytes original = shaped_like_the_games_battle_2_mission_1();
  ASSERT_EQ(original.size(), 16489U);
  EXPECT_EQ(sample::walked_length(original), 16489U);
  // Cut inside its last question, the file no longer walks to its own length.
  const Bytes one_short(original.begin(), original.end() - 1);
  EXPECT_NE(sample::walked_length(one_short), one_short.size());

  MissionFolder folder(false);
  folder.write("B2M1FW.TIE", original);
  const MissionTarget target = campaign_target(2, 1);
  EXPECT_EQ(read_ship_setting(files, target.file_name, target.craft_position), (ShipSetting{5, 0}));
  write_ship_setting(files, target.file_name, target.craft_position, 9, 1, unrecorded);
  const Bytes after = folder.read("B2M1FW.TIE");
  ASSERT_EQ(after.size(), original.size());
  std::vector<std::size_t> changed;
  for (std::size_t i = 0; i < after.size(); ++i) {
    if (after[i] != original[i]) changed.push_back(i);
  }
  EXPECT_EQ(changed, (std::vector<std::size_t>{508, 512}));
  EXPECT_EQ(after[508], 9);
  EXPECT_EQ(after[512], 1);
  EXPECT_EQ(sample::walked_length(after), 16489U);
}

}  // namespace
}  // namespace hw::test
