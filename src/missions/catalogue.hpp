// The game's mission files: which battle or set and mission each belongs to, and the campaign
// missions' default craft. Constant data; nothing is read from disk to fill it.
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "missions/ship_setting.hpp"

namespace hw {

// A campaign mission's craft as the game ships it, and the words the mission screen shows for it.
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
  int set;  // Combat Chamber set k is the set of ShipChoice k
  int mission;
  std::string_view file_name;
};

enum class Family { campaign, chamber };

// In the order every batch visits them: battle (set) ascending, then mission ascending.
extern const std::array<CampaignMission, 36> campaign_missions;
extern const std::array<ChamberMission, 24> chamber_missions;

inline constexpr int battle_count = 7;
inline constexpr int chamber_set_count = 6;
inline constexpr int missions_per_set = 4;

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
std::vector<MissionTarget> all_campaign_targets();
std::vector<MissionTarget> chamber_set_targets(int set);
std::vector<MissionTarget> all_chamber_targets();
MissionTarget campaign_target(int battle, int mission);  // the pair must have a file
MissionTarget chamber_target(int set, int mission);

// The setting the game ships: a campaign mission's default craft and beam, a Combat Chamber
// mission its set's craft without a beam.
ShipSetting default_setting(const MissionTarget& target);

}  // namespace hw
