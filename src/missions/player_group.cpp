/*
 * Finds the player's flight group in a mission's first bytes and puts a failed search into words.
 * find_player_group checks the catalogue's position against the header's count, then that the
 * bytes reach the last group, and only then reads the player-craft bytes. Those reads are
 * unchecked, so the order matters.
 */
#include "missions/player_group.hpp"

namespace hw {

int flight_groups_in(std::span<const std::uint8_t> head) {
  // Little-endian and signed: 0xFF 0xFF gives -1. With a count of zero or less, every position is
  // refused as outside the groups.
  return static_cast<std::int16_t>(head[2] | (head[3] << 8));
}

PlayerGroup find_player_group(std::span<const std::uint8_t> head, long long size,
                              int catalogue_position) {
  PlayerGroup result;
  result.groups = flight_groups_in(head);
  const int offset = catalogue_position - first_craft_position;
  const int catalogue_group = offset / group_length;
  // Position 801 gives offset 292, so group 1; 800 leaves a remainder. Position 217 gives -292,
  // which divides evenly, so only the sign test refuses it.
  if (offset < 0 || offset % group_length != 0 || catalogue_group >= result.groups) {
    result.finding = PlayerGroup::outside_groups;
    return result;
  }
  if (size < length_for_groups(result.groups) ||
      static_cast<long long>(head.size()) < length_for_groups(result.groups)) {
    result.finding = PlayerGroup::groups_cut_short;
    return result;
  }
  const auto is_player = [&head](int group) {
    // Positions count from 1 but the span from 0: group 0 is read at 509 + 16 - 1 = 524.
    return head[static_cast<std::size_t>(craft_position_of_group(group) + player_craft_distance -
                                         1)] != 0;
  };
  // The catalogue's group wins even if others are marked too; player_groups then stays empty.
  if (is_player(catalogue_group)) {
    result.craft_position = catalogue_position;
    return result;
  }
  for (int group = 0; group < result.groups; ++group) {
    if (is_player(group)) result.player_groups.push_back(group);
  }
  if (result.player_groups.empty()) {
    result.finding = PlayerGroup::no_player;
  } else if (result.player_groups.size() > 1) {
    result.finding = PlayerGroup::several_players;
  } else {
    result.craft_position = craft_position_of_group(result.player_groups.front());
  }
  return result;
}

std::string group_words(int group) {
  const int n = group + 1;
  const char* suffix = "th";
  // 11 to 13 keep "th", as do 111 to 113: group 10 is "the 11th", group 20 "the 21st".
  if (n % 100 < 11 || n % 100 > 13) {
    if (n % 10 == 1) suffix = "st";
    if (n % 10 == 2) suffix = "nd";
    if (n % 10 == 3) suffix = "rd";
  }
  return "the " + std::to_string(n) + suffix;
}

std::string player_group_problem(const PlayerGroup& group, int catalogue_position, long long size) {
  const std::string groups = std::to_string(group.groups);
  switch (group.finding) {
    case PlayerGroup::found:
      return {};
    case PlayerGroup::outside_groups:
      return "its header names " + groups + " flight groups, and byte " +
             std::to_string(catalogue_position) + " is not the craft byte of one of them";
    case PlayerGroup::groups_cut_short:
      return "too short for its " + groups + " flight groups: " + std::to_string(size) +
             " bytes, needs at least " + std::to_string(length_for_groups(group.groups));
    case PlayerGroup::no_player:
      return "the flight group at byte " + std::to_string(catalogue_position) +
             " is not the player's, nor is any of its " + groups + " groups";
    case PlayerGroup::several_players: {
      std::string named;
      for (std::size_t i = 0; i < group.player_groups.size(); ++i) {
        // Three groups are joined as "a, b and c".
        if (i > 0) named += i + 1 == group.player_groups.size() ? " and " : ", ";
        const int g = group.player_groups[i];
        named += group_words(g) + " (byte " + std::to_string(craft_position_of_group(g)) + ")";
      }
      return "the flight group at byte " + std::to_string(catalogue_position) +
             " is not the player's, and several others are marked as the player's: " + named;
    }
  }
  return "unknown problem";
}

}  // namespace hw
