// Where the player's craft is in a mission file: the header's count of flight groups, and the
// one group whose player-craft byte is set. Reads bytes already read; touches no file.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace hw {

// The layout of the game's files: a header, then flight groups of 292 bytes each; a group's
// craft byte is its 51st byte and its player-craft byte (which of the group's craft the player
// flies, 0 when the computer flies them all) 16 bytes later.
inline constexpr int header_length = 0x1CA;
inline constexpr int group_length = 0x124;
inline constexpr int first_craft_position = header_length + 0x32 + 1;  // 1-based: 509
inline constexpr int player_craft_distance = 0x42 - 0x32;
// The most flight groups the game's own files hold; a first read covers this many.
inline constexpr int groups_read_at_once = 48;

// 0-based group k's craft byte, 1-based.
constexpr int craft_position_of_group(int group) {
  return first_craft_position + group * group_length;
}
// The length of the header and `groups` flight groups.
constexpr long long length_for_groups(int groups) {
  return static_cast<long long>(header_length) + static_cast<long long>(groups) * group_length;
}

// What the header says of the player's group.
struct PlayerGroup {
  enum Finding {
    found,             // `craft_position` is the player's: the catalogue's, or the one other
    outside_groups,    // the catalogue's position is not the craft byte of one of the N groups
    groups_cut_short,  // the file is shorter than its N groups
    no_player,         // no group is the player's
    several_players,   // the catalogue's group is not the player's, and several others are
  } finding = found;
  int groups = 0;                  // N, as the header gives it
  int craft_position = 0;          // when found
  std::vector<int> player_groups;  // 0-based; with several_players, the ones marked
};

// The number of flight groups the header gives; the head holds at least the first four bytes.
int flight_groups_in(std::span<const std::uint8_t> head);

// Decides from the file's first bytes (`head`, at least up to the last group's player-craft byte
// or the end of the file) and its `size`. The catalogue's group is taken when it is the player's;
// otherwise the one other group that is, which custom battles installed over the originals use.
PlayerGroup find_player_group(std::span<const std::uint8_t> head, long long size,
                              int catalogue_position);

// "the 2nd" for 0-based group 1.
std::string group_words(int group);

// The words of a finding that is not `found`, naming the groups; `catalogue_position` is the
// position the program expected.
std::string player_group_problem(const PlayerGroup& group, int catalogue_position, long long size);

}  // namespace hw
