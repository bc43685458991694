#include "missions/catalogue.hpp"

#include <stdexcept>

namespace hw {
namespace {

using Default = DefaultSetting;
constexpr Default fighter{"TIE Fighter with no tractor beam.", {tie_fighter, 0}};
constexpr Default interceptor{"TIE Interceptor with no tractor beam.", {tie_interceptor, 0}};
constexpr Default bomber{"TIE Bomber with no tractor beam.", {tie_bomber, 0}};
constexpr Default gunboat{"Assault Gunboat with no tractor beam.", {assault_gunboat, 0}};
constexpr Default advanced{"TIE Advanced with no tractor beam.", {tie_advanced, 0}};
constexpr Default advanced_beam{"TIE Advanced with a tractor beam.", {tie_advanced, 1}};
constexpr Default defender_beam{"TIE Defender with a tractor beam.", {tie_defender, 1}};

constexpr std::array<int, battle_count> battle_sizes{6, 5, 6, 5, 5, 4, 5};

}  // namespace

const std::array<CampaignMission, 36> campaign_missions{{
    {1, 1, "B1M1FM.TIE", fighter},       {1, 2, "B1M2FM.TIE", fighter},
    {1, 3, "B1M3BM.TIE", bomber},        {1, 4, "B1M4IM.TIE", interceptor},
    {1, 5, "B1M5GM.TIE", gunboat},       {1, 6, "B1M6GM.TIE", gunboat},
    {2, 1, "B2M1FW.TIE", fighter},       {2, 2, "B2M2BW.TIE", bomber},
    {2, 3, "B2M3IW.TIE", interceptor},   {2, 4, "B2M4GW.TIE", gunboat},
    {2, 5, "B2M5FW.TIE", fighter},       {3, 1, "B3M1BM.TIE", bomber},
    {3, 2, "B3M2BM.TIE", bomber},        {3, 3, "B3M3FM.TIE", fighter},
    {3, 4, "B3M4GM.TIE", gunboat},       {3, 5, "B3M5BM.TIE", bomber},
    {3, 6, "B3M6GM.TIE", gunboat},       {4, 1, "B4M1FM.TIE", fighter},
    {4, 2, "B4M2BM.TIE", bomber},        {4, 3, "B4M3BM.TIE", bomber},
    {4, 4, "B4M4IM.TIE", interceptor},   {4, 5, "B4M5GM.TIE", gunboat},
    {5, 1, "B5M1IW.TIE", interceptor},   {5, 2, "B5M2GW.TIE", gunboat},
    {5, 3, "B5M3GW.TIE", gunboat},       {5, 4, "B5M4AW.TIE", advanced},
    {5, 5, "B5M5GW.TIE", gunboat},       {6, 1, "B6M1AW.TIE", advanced},
    {6, 2, "B6M2AW.TIE", advanced},      {6, 3, "B6M3GW.TIE", gunboat},
    {6, 4, "B6M4GW.TIE", gunboat},       {7, 1, "B7M1AM.TIE", advanced_beam},
    {7, 2, "B7M2AM.TIE", advanced_beam}, {7, 3, "B7M3AW.TIE", advanced_beam},
    {7, 4, "B7M4DW.TIE", defender_beam}, {7, 5, "B7M5DM.TIE", defender_beam},
}};

const std::array<ChamberMission, 24> chamber_missions{{
    {1, 1, "HF1W.TIE"}, {1, 2, "HF2W.TIE"}, {1, 3, "HF3M.TIE"}, {1, 4, "HF4M.TIE"},
    {2, 1, "HI1W.TIE"}, {2, 2, "HI2W.TIE"}, {2, 3, "HI3M.TIE"}, {2, 4, "HI4M.TIE"},
    {3, 1, "HB1W.TIE"}, {3, 2, "HB2W.TIE"}, {3, 3, "HB3M.TIE"}, {3, 4, "HB4M.TIE"},
    {4, 1, "HA1W.TIE"}, {4, 2, "HA2W.TIE"}, {4, 3, "HA3M.TIE"}, {4, 4, "HA4M.TIE"},
    {5, 1, "HG1W.TIE"}, {5, 2, "HG2W.TIE"}, {5, 3, "HG3M.TIE"}, {5, 4, "HG4M.TIE"},
    {6, 1, "HD1W.TIE"}, {6, 2, "HD2W.TIE"}, {6, 3, "HD3M.TIE"}, {6, 4, "HD4M.TIE"},
}};

int missions_in_battle(int battle) {
  return battle_sizes.at(static_cast<std::size_t>(battle - 1));
}

namespace {
const CampaignMission* find_campaign(int battle, int mission) {
  for (const CampaignMission& m : campaign_missions) {
    if (m.battle == battle && m.mission == mission) return &m;
  }
  return nullptr;
}
}  // namespace

std::optional<std::string_view> campaign_file_name(int battle, int mission) {
  if (const CampaignMission* m = find_campaign(battle, mission)) return m->file_name;
  return std::nullopt;
}

std::string_view default_setting_text(int battle, int mission) {
  if (const CampaignMission* m = find_campaign(battle, mission)) return m->default_setting.text;
  throw std::out_of_range("no campaign mission for that battle and mission");
}

ShipSetting default_setting(const MissionTarget& target) {
  // A Combat Chamber set is named after its craft, flown without a beam.
  if (target.family == Family::chamber) return {craft_for_choice(target.number), 0};
  if (const CampaignMission* m = find_campaign(target.number, target.mission)) {
    return m->default_setting.setting;
  }
  throw std::out_of_range("no campaign mission for that battle and mission");
}

std::string_view chamber_file_name(int set, int mission) {
  if (set < 1 || set > chamber_set_count || mission < 1 || mission > missions_per_set) {
    throw std::out_of_range("no Combat Chamber mission for that set and mission");
  }
  return chamber_missions[static_cast<std::size_t>((set - 1) * missions_per_set + mission - 1)]
      .file_name;
}

int craft_position(Family family, int number, int mission) {
  // In battle 2 the player's group is the fifth flight group of mission 2 and the seventh of
  // mission 3 (groups are 292 bytes long); everywhere else it is the first.
  if (family == Family::campaign && number == 2) {
    if (mission == 2) return 1677;
    if (mission == 3) return 2261;
  }
  return 509;
}

MissionTarget campaign_target(int battle, int mission) {
  const CampaignMission* m = find_campaign(battle, mission);
  if (m == nullptr) throw std::out_of_range("no campaign mission for that battle and mission");
  return {Family::campaign, battle, mission, m->file_name,
          craft_position(Family::campaign, battle, mission)};
}

MissionTarget chamber_target(int set, int mission) {
  return {Family::chamber, set, mission, chamber_file_name(set, mission),
          craft_position(Family::chamber, set, mission)};
}

std::vector<MissionTarget> battle_targets(int battle) {
  std::vector<MissionTarget> targets;
  for (int mission = 1; mission <= missions_in_battle(battle); ++mission) {
    targets.push_back(campaign_target(battle, mission));
  }
  return targets;
}

std::vector<MissionTarget> all_campaign_targets() {
  std::vector<MissionTarget> targets;
  targets.reserve(campaign_missions.size());
  for (const CampaignMission& m : campaign_missions) {
    targets.push_back(campaign_target(m.battle, m.mission));
  }
  return targets;
}

std::vector<MissionTarget> chamber_set_targets(int set) {
  std::vector<MissionTarget> targets;
  for (int mission = 1; mission <= missions_per_set; ++mission) {
    targets.push_back(chamber_target(set, mission));
  }
  return targets;
}

std::vector<MissionTarget> all_chamber_targets() {
  std::vector<MissionTarget> targets;
  targets.reserve(chamber_missions.size());
  for (const ChamberMission& m : chamber_missions)
    targets.push_back(chamber_target(m.set, m.mission));
  return targets;
}

}  // namespace hw
