/*
 * Answers which file, default craft and craft-byte position belong to a mission, from two constant
 * tables ordered by battle or set. An edition is always a leading slice of a table, cut by counts
 * taken from battle_sizes and missions_per_set, so table order and those counts must agree.
 * Lookups by number go through find_campaign, which reports a missing pair as null, or
 * find_chamber, which throws. The target builders at the end join those lookups with
 * craft_position to make the lists a batch works through.
 */
#include "missions/catalogue.hpp"

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <string>

#include "text/ascii_case.hpp"

namespace hw {
namespace {

// The words of each default come from the craft table.
constexpr DefaultSetting shipped_with(CraftCode craft, BeamFlag beam) {
  // The text is only a view, so it must point at storage that lasts for the whole run; the
  // constexpr defaults below would not compile otherwise.
  return {setting_text({craft, beam}), {craft, beam}};
}

constexpr DefaultSetting fighter = shipped_with(tie_fighter, no_beam);
constexpr DefaultSetting interceptor = shipped_with(tie_interceptor, no_beam);
constexpr DefaultSetting bomber = shipped_with(tie_bomber, no_beam);
constexpr DefaultSetting gunboat = shipped_with(assault_gunboat, no_beam);
constexpr DefaultSetting gunboat_beam = shipped_with(assault_gunboat, tractor_beam);
constexpr DefaultSetting advanced = shipped_with(tie_advanced, no_beam);
constexpr DefaultSetting advanced_beam = shipped_with(tie_advanced, tractor_beam);
constexpr DefaultSetting advanced_jamming = shipped_with(tie_advanced, jamming_beam);
constexpr DefaultSetting defender = shipped_with(tie_defender, no_beam);
constexpr DefaultSetting defender_beam = shipped_with(tie_defender, tractor_beam);
constexpr DefaultSetting boat = shipped_with(missile_boat, no_beam);
constexpr DefaultSetting boat_beam = shipped_with(missile_boat, tractor_beam);
constexpr DefaultSetting boat_jamming = shipped_with(missile_boat, jamming_beam);

// The missions of an edition's battles and sets: the first ones of each table.
std::size_t campaign_files_in(Edition edition) {
  // Summing the leading battle sizes gives the row where the edition ends: 6+5+6+5+5+4+5 = 36 for
  // battles 1 to 7, and 76 for all 13.
  const auto sizes = std::span(battle_sizes).first(static_cast<std::size_t>(battles_in(edition)));
  return static_cast<std::size_t>(std::accumulate(sizes.begin(), sizes.end(), 0));
}

// Sets all have the same length, so a product is enough: 6 sets give 24 files, 7 give 28.
std::size_t chamber_files_in(Edition edition) {
  return static_cast<std::size_t>(chamber_sets_in(edition)) * missions_per_set;
}

}  // namespace

// Each battle needs exactly as many rows here as its entry in battle_sizes. A mismatch would shift
// the edition boundary in campaign_missions_of, and battle_targets would either throw on a missing
// row or pass over an extra one.
const std::array<CampaignMission, 76> campaign_missions{{
    {1, 1, "B1M1FM.TIE", fighter},
    {1, 2, "B1M2FM.TIE", fighter},
    {1, 3, "B1M3BM.TIE", bomber},
    {1, 4, "B1M4IM.TIE", interceptor},
    {1, 5, "B1M5GM.TIE", gunboat},
    {1, 6, "B1M6GM.TIE", gunboat},
    {2, 1, "B2M1FW.TIE", fighter},
    {2, 2, "B2M2BW.TIE", bomber},
    {2, 3, "B2M3IW.TIE", interceptor},
    {2, 4, "B2M4GW.TIE", gunboat},
    {2, 5, "B2M5FW.TIE", fighter},
    {3, 1, "B3M1BM.TIE", bomber},
    {3, 2, "B3M2BM.TIE", bomber},
    {3, 3, "B3M3FM.TIE", fighter},
    {3, 4, "B3M4GM.TIE", gunboat},
    {3, 5, "B3M5BM.TIE", bomber},
    {3, 6, "B3M6GM.TIE", gunboat},
    {4, 1, "B4M1FM.TIE", fighter},
    {4, 2, "B4M2BM.TIE", bomber},
    {4, 3, "B4M3BM.TIE", bomber},
    {4, 4, "B4M4IM.TIE", interceptor},
    {4, 5, "B4M5GM.TIE", gunboat},
    {5, 1, "B5M1IW.TIE", interceptor},
    {5, 2, "B5M2GW.TIE", gunboat},
    {5, 3, "B5M3GW.TIE", gunboat},
    {5, 4, "B5M4AW.TIE", advanced},
    {5, 5, "B5M5GW.TIE", gunboat},
    {6, 1, "B6M1AW.TIE", advanced},
    {6, 2, "B6M2AW.TIE", advanced},
    {6, 3, "B6M3GW.TIE", gunboat},
    {6, 4, "B6M4GW.TIE", gunboat},
    {7, 1, "B7M1AM.TIE", advanced_beam},
    {7, 2, "B7M2AM.TIE", advanced_beam},
    {7, 3, "B7M3AW.TIE", advanced_beam},
    {7, 4, "B7M4DW.TIE", defender_beam},
    {7, 5, "B7M5DM.TIE", defender_beam},
    // The 13-battle editions' battles.
    {8, 1, "B8M1AM.TIE", defender},
    {8, 2, "B8M2DM.TIE", defender},
    {8, 3, "B8M3DM.TIE", defender},
    {8, 4, "B8M4DM.TIE", defender},
    {8, 5, "B8M5DM.TIE", defender},
    {8, 6, "B8M6DM.TIE", defender},
    {9, 1, "B9M1DW.TIE", defender_beam},
    {9, 2, "B9M2DW.TIE", defender_beam},
    {9, 3, "B9M3DW.TIE", defender_beam},
    {9, 4, "B9M4DW.TIE", defender_beam},
    {9, 5, "B9M5DW.TIE", defender_beam},
    {9, 6, "B9M6DW.TIE", defender_beam},
    {10, 1, "B10M1GW.TIE", gunboat_beam},
    {10, 2, "B10M2GW.TIE", gunboat_beam},
    {10, 3, "B10M3AM.TIE", advanced},
    {10, 4, "B10M4MM.TIE", boat},
    {10, 5, "B10M5MM.TIE", boat_beam},
    {10, 6, "B10M6MW.TIE", boat_beam},
    {11, 1, "B11M1MW.TIE", boat_beam},
    {11, 2, "B11M2MW.TIE", boat_jamming},
    {11, 3, "B11M3MW.TIE", boat_beam},
    {11, 4, "B11M4MW.TIE", boat_beam},
    {11, 5, "B11M5MW.TIE", boat_beam},
    {11, 6, "B11M6MW.TIE", boat_beam},
    {11, 7, "B11M7MW.TIE", boat_beam},
    {12, 1, "B12M1AM.TIE", advanced},
    {12, 2, "B12M2AM.TIE", advanced},
    {12, 3, "B12M3GM.TIE", gunboat},
    {12, 4, "B12M4MM.TIE", boat_beam},
    {12, 5, "B12M5MM.TIE", boat_beam},
    {12, 6, "B12M6MM.TIE", boat_beam},
    {12, 7, "B12M7MM.TIE", boat_beam},
    {13, 1, "B13M1MM.TIE", boat_beam},
    {13, 2, "B13M2MM.TIE", boat_beam},
    {13, 3, "B13M3MM.TIE", boat_beam},
    {13, 4, "B13M4MM.TIE", boat_beam},
    {13, 5, "B13M5AW.TIE", advanced_jamming},
    {13, 6, "B13M6AW.TIE", advanced_jamming},
    {13, 7, "B13M7AW.TIE", advanced_beam},
    {13, 8, "B13M8AW.TIE", advanced_beam},
}};

// The Defender set and most of the Missile Boat set fly with tractor beams.
const std::array<ChamberMission, 28> chamber_missions{{
    {1, 1, "HF1W.TIE", fighter},       {1, 2, "HF2W.TIE", fighter},
    {1, 3, "HF3M.TIE", fighter},       {1, 4, "HF4M.TIE", fighter},
    {2, 1, "HI1W.TIE", interceptor},   {2, 2, "HI2W.TIE", interceptor},
    {2, 3, "HI3M.TIE", interceptor},   {2, 4, "HI4M.TIE", interceptor},
    {3, 1, "HB1W.TIE", bomber},        {3, 2, "HB2W.TIE", bomber},
    {3, 3, "HB3M.TIE", bomber},        {3, 4, "HB4M.TIE", bomber},
    {4, 1, "HA1W.TIE", advanced},      {4, 2, "HA2W.TIE", advanced},
    {4, 3, "HA3M.TIE", advanced},      {4, 4, "HA4M.TIE", advanced},
    {5, 1, "HG1W.TIE", gunboat},       {5, 2, "HG2W.TIE", gunboat},
    {5, 3, "HG3M.TIE", gunboat},       {5, 4, "HG4M.TIE", gunboat},
    {6, 1, "HD1W.TIE", defender_beam}, {6, 2, "HD2W.TIE", defender_beam},
    {6, 3, "HD3M.TIE", defender_beam}, {6, 4, "HD4M.TIE", defender_beam},
    {7, 1, "HM1W.TIE", boat_beam},     {7, 2, "HM2W.TIE", boat_beam},
    {7, 3, "HM3M.TIE", boat},          {7, 4, "HM4M.TIE", boat_beam},
}};

// The span looks into the static table, so it stays valid for the whole run and nothing is copied.
std::span<const CampaignMission> campaign_missions_of(Edition edition) {
  return std::span(campaign_missions).first(campaign_files_in(edition));
}

std::span<const ChamberMission> chamber_missions_of(Edition edition) {
  return std::span(chamber_missions).first(chamber_files_in(edition));
}

int most_missions_in_battles_of(Edition edition) {
  const auto sizes = std::span(battle_sizes).first(static_cast<std::size_t>(battles_in(edition)));
  // The dereference needs at least one battle in the edition. Battles 1 to 7 give 6; all 13 give
  // 8.
  return *std::max_element(sizes.begin(), sizes.end());
}

// Searches just the tail of each table, past the rows both editions share. A name found in neither
// tail gives false, and that includes training_file_name, which has no row in either table.
bool only_in_thirteen_battles(std::string_view file_name) {
  const auto same = [file_name](std::string_view name) {
    return text::same_ignoring_case(file_name, name);
  };
  // Signed because it is added to an iterator: the campaign tail starts at row 36, the chamber
  // tail at row 24.
  const auto campaign_1994 = static_cast<std::ptrdiff_t>(campaign_files_in(Edition::sixty_files));
  const auto chamber_1994 = static_cast<std::ptrdiff_t>(chamber_files_in(Edition::sixty_files));
  return std::any_of(campaign_missions.begin() + campaign_1994, campaign_missions.end(),
                     [&](const CampaignMission& m) { return same(m.file_name); }) ||
         std::any_of(chamber_missions.begin() + chamber_1994, chamber_missions.end(),
                     [&](const ChamberMission& m) { return same(m.file_name); });
}

// One matching name settles it, and the search stops there. An empty folder, or one with none of
// those names, counts as sixty_files.
Edition edition_of(std::span<const std::string> names_in_folder) {
  const bool thirteen_battles =
      std::any_of(names_in_folder.begin(), names_in_folder.end(),
                  [](const std::string& n) { return only_in_thirteen_battles(n); });
  return thirteen_battles ? Edition::thirteen_battles : Edition::sixty_files;
}

int missions_in_battle(int battle) {
  // Battle 0 becomes -1 and then a huge unsigned index, so at() throws std::out_of_range for it
  // just as it does for battle 14.
  return battle_sizes.at(static_cast<std::size_t>(battle - 1));
}

namespace {
// Battles differ in length, so the row is searched for rather than computed. The pointer leads
// into the static table and does not expire; null means the battle has no such mission, and
// callers must test for it.
const CampaignMission* find_campaign(int battle, int mission) {
  for (const CampaignMission& m : campaign_missions) {
    if (m.battle == battle && m.mission == mission) return &m;
  }
  return nullptr;
}

const ChamberMission& find_chamber(int set, int mission) {
  const int sets = chamber_sets_in(Edition::thirteen_battles);
  // Both numbers are checked before the index is formed, because a wrong mission could still land
  // on a real row: set 1, mission 5 would give index 4, which is set 2, mission 1. The limit is
  // the larger edition's, so set 7 is accepted whatever edition is in use.
  if (set < 1 || set > sets || mission < 1 || mission > missions_per_set) {
    throw std::out_of_range("no Combat Chamber mission for that set and mission");
  }
  // Set 7, mission 3 gives 6 * 4 + 3 - 1 = 26, the row of HM3M.TIE. This holds only while the
  // table keeps four rows per set in ascending order.
  return chamber_missions[static_cast<std::size_t>((set - 1) * missions_per_set + mission - 1)];
}

// The family decides whether number is read as a set or a battle. The target's file name is not
// consulted, and numbers without a row throw std::out_of_range in both families.
const DefaultSetting& default_of(const MissionTarget& target) {
  if (target.family == Family::chamber) {
    return find_chamber(target.number, target.mission).default_setting;
  }
  if (const CampaignMission* m = find_campaign(target.number, target.mission)) {
    return m->default_setting;
  }
  throw std::out_of_range("no campaign mission for that battle and mission");
}
}  // namespace

// The one campaign lookup here that treats a missing mission as an ordinary answer instead of
// throwing.
std::optional<std::string_view> campaign_file_name(int battle, int mission) {
  if (const CampaignMission* m = find_campaign(battle, mission)) return m->file_name;
  return std::nullopt;
}

std::string_view default_setting_text(int battle, int mission) {
  if (const CampaignMission* m = find_campaign(battle, mission)) return m->default_setting.text;
  throw std::out_of_range("no campaign mission for that battle and mission");
}

ShipSetting default_setting(const MissionTarget& target) {
  return default_of(target).setting;
}

std::string_view default_setting_text(const MissionTarget& target) {
  return default_of(target).text;
}

std::string_view chamber_file_name(int set, int mission) {
  return find_chamber(set, mission).file_name;
}

// The pair is not checked for existence; that is left to the callers that build targets.
int craft_position(Family family, int number, int mission) {
  // In battle 2 the player's group is the fifth flight group of mission 2 and the seventh of
  // mission 3 (groups are 292 bytes long); everywhere else it is the first.
  if (family == Family::campaign && number == 2) {
    // Four groups precede the fifth: 509 + 4 * 292 = 1677. Six precede the seventh: 509 + 6 * 292
    // = 2261.
    if (mission == 2) return 1677;
    if (mission == 3) return 2261;
  }
  return 509;
}

MissionTarget campaign_target(int battle, int mission) {
  const CampaignMission* m = find_campaign(battle, mission);
  // Must come before the row is read below, since find_campaign returns null for a pair such as
  // battle 6, mission 5.
  if (m == nullptr) throw std::out_of_range("no campaign mission for that battle and mission");
  return {Family::campaign, battle, mission, m->file_name,
          craft_position(Family::campaign, battle, mission)};
}

MissionTarget chamber_target(int set, int mission) {
  // chamber_file_name does the range check, so a bad set or mission throws before a target exists.
  return {Family::chamber, set, mission, chamber_file_name(set, mission),
          craft_position(Family::chamber, set, mission)};
}

std::vector<MissionTarget> battle_targets(int battle) {
  std::vector<MissionTarget> targets;
  // The first size lookup throws for an unknown battle, so the caller gets an exception and not an
  // empty list.
  for (int mission = 1; mission <= missions_in_battle(battle); ++mission) {
    targets.push_back(campaign_target(battle, mission));
  }
  return targets;
}

// Yields 36 targets for sixty_files, in table order, so battles come out ascending.
std::vector<MissionTarget> all_campaign_targets(Edition edition) {
  std::vector<MissionTarget> targets;
  for (const CampaignMission& m : campaign_missions_of(edition)) {
    targets.push_back(campaign_target(m.battle, m.mission));
  }
  return targets;
}

// An unknown set throws at its first mission.
std::vector<MissionTarget> chamber_set_targets(int set) {
  std::vector<MissionTarget> targets;
  for (int mission = 1; mission <= missions_per_set; ++mission) {
    targets.push_back(chamber_target(set, mission));
  }
  return targets;
}

// Yields 24 targets for the smaller edition and 28 for the larger.
std::vector<MissionTarget> all_chamber_targets(Edition edition) {
  std::vector<MissionTarget> targets;
  for (const ChamberMission& m : chamber_missions_of(edition)) {
    targets.push_back(chamber_target(m.set, m.mission));
  }
  return targets;
}

}  // namespace hw
