/*
 * Builds small mission files byte by byte, writes sets of them to a folder, and can walk a file's
 * sections to find its length. The layout is made in mission_file over a zero-filled buffer, so
 * whatever is not stored stays zero; sample_mission and training_mission only choose its
 * arguments. write_sample_missions gathers the names, checks the folder and then writes.
 * walked_length adds up the section sizes on its own, so a change of layout has to be made both
 * there and in mission_file.
 */
#include "sample_missions.hpp"

#include <array>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "missions/ship_setting.hpp"
#include "text/ascii_case.hpp"

namespace hw::sample {
namespace {

constexpr std::size_t goals_size = std::size_t{3} * 0x1C;
constexpr std::size_t briefing_size = 0x32A;
constexpr std::size_t briefing_strings = 64;  // 32 tags and 32 strings
constexpr std::size_t questions = 20;         // 10 before the mission, 10 after

// Offsets within a flight group.
constexpr std::size_t fg_craft = 0x32, fg_count = 0x33, fg_status = 0x34, fg_warhead = 0x35,
                      fg_beam = 0x36, fg_side = 0x37, fg_player = 0x42;

struct Group {
  std::string_view name;
  CraftCode craft;
  std::uint8_t count;
  std::uint8_t status;
  std::uint8_t warhead;
};

// The computer's groups around the player's: bombers with torpedoes and concussion missiles, so a
// write at the wrong position lands in a group whose damage shows.
constexpr std::array<Group, 6> other_groups{{
    {"Beta", tie_bomber, 3, 0, 4},
    {"Gamma", tie_interceptor, 2, 1, 0},
    {"Delta", tie_bomber, 2, 0, 3},
    {"Tau", 17, 1, 2, 0},  // a shuttle
    {"Epsilon", tie_fighter, 4, 0, 0},
    {"Theta", assault_gunboat, 2, 0, 2},
}};

// Stores the low byte first and reduces the value modulo 65536, so -1 becomes FF FF. Both bytes
// must lie inside the file.
void put16(Bytes& file, std::size_t at, int value) {
  const auto v = static_cast<std::uint16_t>(value);
  file[at] = static_cast<std::uint8_t>(v & 0xFF);
  file[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

// The result is signed, so FF FF reads back as -1, which walked_length relies on; a caller wanting
// 0 to 65535 must cast it.
int get16(const Bytes& file, std::size_t at) {
  return static_cast<std::int16_t>(file[at] | (file[at + 1] << 8));
}

void put_group(Bytes& file, std::size_t index, const Group& group, BeamFlag beam, bool player) {
  const std::size_t at = header_size + index * flight_group_size;
  // Names are cut at 12 bytes. A shorter one is padded by the zeros already there: Beta leaves
  // eight.
  for (std::size_t i = 0; i < group.name.size() && i < 12; ++i) {
    file[at + i] = static_cast<std::uint8_t>(group.name[i]);
  }
  file[at + fg_craft] = group.craft;
  file[at + fg_count] = group.count;
  file[at + fg_status] = group.status;
  file[at + fg_warhead] = group.warhead;
  file[at + fg_beam] = beam;
  file[at + fg_side] = 1;
  file[at + fg_player] = player ? 1 : 0;
}

// A file of `groups` flight groups whose group `player` is the player's, flying `setting`;
// `also_marked` groups after it are marked as the player's too, as the training mission's are.
Bytes mission_file(std::size_t player, ShipSetting setting, std::size_t also_marked) {
  // The groups before the player's, the player's own and two after it: player 4 gives 7 groups.
  const std::size_t groups = player + 3;
  const std::size_t messages = 2;
  // 1520 is everything besides groups and messages: header 458, goals 84, briefing 810, and 84
  // length words of two bytes, 168. With player 0 the file is 1520 + 3 * 292 + 2 * 90 = 2576
  // bytes.
  Bytes file(1520 + groups * flight_group_size + messages * message_size, 0);

  put16(file, 0x00, -1);  // FF FF marks this game's format
  put16(file, 0x02, static_cast<int>(groups));
  put16(file, 0x04, static_cast<int>(messages));
  put16(file, 0x06, 3);
  file[0x0A] = 1;

  std::size_t other = 0;
  for (std::size_t g = 0; g < groups; ++g) {
    if (g == player) {
      const Group alpha{"Alpha", setting.craft, 3, 0,
                        setting.craft == tie_bomber ? std::uint8_t{4} : std::uint8_t{0}};
      put_group(file, g, alpha, setting.beam, true);
    } else {
      const bool marked = g > player && g <= player + also_marked;
      // The counter moves only for groups that are not the player's, and wraps. With player 6
      // there are eight of them, so the last two are Beta and Gamma again.
      put_group(file, g, other_groups[other++ % other_groups.size()], 0, marked);
    }
  }

  std::size_t at = header_size + groups * flight_group_size;
  // There must be as many texts as messages: the loop moves one slot per text, and the briefing
  // bytes below are placed from where it stops.
  constexpr std::string_view texts[] = {"Hold position until the convoy arrives.",
                                        "Mission complete. Return to base."};
  for (std::string_view text : texts) {
    for (std::size_t i = 0; i < text.size(); ++i) file[at + i] = static_cast<std::uint8_t>(text[i]);
    at += message_size;
  }
  at += goals_size;
  // The briefing's first event: its end, at time 9999.
  file[at + 0x0A] = 0x0F;
  file[at + 0x0B] = 0x27;
  file[at + 0x0C] = 0x22;
  file[at + 0x0D] = 0x00;
  // Every tag, string and question is empty: a zero length each, already in place.
  return file;
}

// The names in `folder` that one of `names` already has, under any case.
std::vector<std::string> present_already(const std::filesystem::path& folder,
                                         const std::vector<std::string>& names) {
  std::vector<std::string> present;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    for (const std::string& wanted : names) {
      if (text::same_ignoring_case(name, wanted)) present.push_back(name);
    }
  }
  return present;
}

}  // namespace

Bytes sample_mission(const MissionTarget& mission) {
  // 509 is one more than 458 + 50, the offset of the first group's craft byte. A craft_position of
  // 1677 gives 1168 / 292 = 4, the fifth group. A position below 509 would wrap round to a huge
  // index.
  const std::size_t player =
      (static_cast<std::size_t>(mission.craft_position) - 509) / flight_group_size;
  return mission_file(player, default_setting(mission), 0);
}

Bytes training_mission() {
  return mission_file(0, {tie_fighter, no_beam}, 1);
}

std::size_t write_sample_missions(const std::filesystem::path& folder, Edition edition,
                                  Overwrite overwrite) {
  std::vector<MissionTarget> missions = all_campaign_targets(edition);
  for (const MissionTarget& m : all_chamber_targets(edition)) missions.push_back(m);
  std::vector<std::string> names;
  names.reserve(missions.size() + 1);
  for (const MissionTarget& m : missions) names.emplace_back(m.file_name);
  if (edition == Edition::thirteen_battles) names.emplace_back(training_file_name);

  std::filesystem::create_directories(folder);
  // Checked before anything is written: a refusal leaves the folder as it was.
  if (overwrite == Overwrite::refuse) {
    if (const std::vector<std::string> present = present_already(folder, names); !present.empty()) {
      // With three files found, the message names the first and adds "and 2 other mission files".
      throw std::runtime_error(folder.string() + " already holds " + present.front() +
                               (present.size() > 1 ? " and " + std::to_string(present.size() - 1) +
                                                         " other mission files"
                                                   : std::string()) +
                               "; give --force to overwrite them");
    }
  }
  auto write = [&folder](std::string_view name, const Bytes& bytes) {
    std::ofstream out(folder / std::string(name), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + std::string(name));
  };
  for (const MissionTarget& m : missions) write(m.file_name, sample_mission(m));
  if (edition == Edition::thirteen_battles) write(training_file_name, training_mission());
  return names.size();
}

std::optional<std::size_t> walked_length(const Bytes& file) {
  // The size is tested first, so the header reads after it stay inside the file.
  if (file.size() < header_size || get16(file, 0) != -1 || get16(file, 6) != 3) return std::nullopt;
  const int groups = get16(file, 2);
  const int messages = get16(file, 4);
  if (groups < 1 || messages < 0) return std::nullopt;
  std::size_t at = header_size + static_cast<std::size_t>(groups) * flight_group_size +
                   static_cast<std::size_t>(messages) * message_size + goals_size + briefing_size;
  // 64 briefing entries and 20 questions, each a two-byte length followed by that many bytes. The
  // check inside also stops a walk that large group or message counts have already carried past
  // the end.
  for (std::size_t i = 0; i < briefing_strings + questions; ++i) {
    if (at + 2 > file.size()) return std::nullopt;
    // The length is taken as unsigned: 0x8000 comes back from get16 as -32768 and would otherwise
    // move the walk backwards.
    at += 2 + static_cast<std::size_t>(static_cast<std::uint16_t>(get16(file, at)));
  }
  return at;
}

}  // namespace hw::sample
