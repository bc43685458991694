// The game's mission files: which battle or set and mission each belongs to, and the craft and
// beam each one ships with. Constant data; nothing is read from disk to fill it.
#pragma once

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "missions/chamber_sets.hpp"
#include "missions/crafts.hpp"
#include "missions/editions.hpp"
#include "missions/ship_setting.hpp"

namespace hw {

// A mission's craft and beam as the game ships them, and the words the mission screen shows for
// them.
struct DefaultSetting {
  std::string_view text;
  ShipSetting setting;
};

struct CampaignMission {
  int battle;
  int mission;
  std::string_view file_name;
  DefaultSetting default_setting;
};

struct ChamberMission {
  int set;  // the number of its row in chamber_sets
  int mission;
  std::string_view file_name;
  DefaultSetting default_setting;
};

enum class Family { campaign, chamber };

// In the order every batch visits them: battle (set) ascending, then mission ascending. The 1994
// edition's missions come first: battles 1 to 7 are the first 36, sets 1 to 6 the first 24.
extern const std::array<CampaignMission, 76> campaign_missions;
extern const std::array<ChamberMission, 28> chamber_missions;
std::span<const CampaignMission> campaign_missions_of(Edition edition);
std::span<const ChamberMission> chamber_missions_of(Edition edition);

// The 13-battle editions' training mission: in their folder, but no menu changes it.
inline constexpr std::string_view training_file_name = "TRAIN.TIE";

inline constexpr int missions_per_set = 4;
// How many missions each battle has, battle 1 first.
inline constexpr std::array<int, 13> battle_sizes{6, 5, 6, 5, 5, 4, 5, 6, 6, 6, 7, 7, 8};
// The most missions one battle has: 8, in battle 13.
inline constexpr int most_missions_in_a_battle =
    *std::max_element(battle_sizes.begin(), battle_sizes.end());
// The most missions one battle of `edition` has.
int most_missions_in_battles_of(Edition edition);

// The edition whose files a folder holds: the 13-battle editions' as soon as one file of battles
// 8 to 13 or set 7 is there, under any case.
Edition edition_of(std::span<const std::string> names_in_folder);
// True when the name is a mission only the 13-battle editions have.
bool only_in_thirteen_battles(std::string_view file_name);

int missions_in_battle(int battle);
// None for a mission number the battle does not have (battle 6 has no mission 5).
std::optional<std::string_view> campaign_file_name(int battle, int mission);
// Asked only for pairs that have a file.
std::string_view default_setting_text(int battle, int mission);
std::string_view chamber_file_name(int set, int mission);

// 1-based position of the craft byte; the beam byte is 4 further on.
int craft_position(Family family, int number, int mission);

// One mission to be written by a batch, with everything the write needs.
struct MissionTarget {
  Family family;
  int number;  // battle or set
  int mission;
  std::string_view file_name;
  int craft_position;
};

std::vector<MissionTarget> battle_targets(int battle);
std::vector<MissionTarget> all_campaign_targets(Edition edition);
std::vector<MissionTarget> chamber_set_targets(int set);
std::vector<MissionTarget> all_chamber_targets(Edition edition);
MissionTarget campaign_target(int battle, int mission);  // the pair must have a file
MissionTarget chamber_target(int set, int mission);

// The craft and beam the game ships the mission with, and their words.
ShipSetting default_setting(const MissionTarget& target);
std::string_view default_setting_text(const MissionTarget& target);

}  // namespace hw
