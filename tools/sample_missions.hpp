// Sample mission files shaped like the game's own, for the demo and the tests.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "missions/catalogue.hpp"

namespace hw::sample {

using Bytes = std::vector<std::uint8_t>;

inline constexpr std::size_t header_size = 0x1CA;
inline constexpr std::size_t flight_group_size = 0x124;
inline constexpr std::size_t message_size = 0x5A;

// The whole file of one mission: a header, flight groups with the player's group where the game
// has it (fifth in battle 2 mission 2, seventh in battle 2 mission 3, first elsewhere) holding
// the mission's default craft and beam, messages, global goals, a briefing and empty questions.
Bytes sample_mission(const MissionTarget& mission);
// The 13-battle editions' training mission: a TIE Fighter, its first two groups both marked as
// the player's.
Bytes training_mission();

enum class Overwrite { refuse, allow };

// Writes the mission files of `edition` into `folder`, which is created if need be: the 60 of
// 1994, or the 104 of a 13-battle edition and its training mission. Unless `overwrite` allows it,
// a folder that already holds one of them, under any case, is refused before anything is
// written. Returns how many files were written.
std::size_t write_sample_missions(const std::filesystem::path& folder,
                                  Edition edition = Edition::sixty_files,
                                  Overwrite overwrite = Overwrite::allow);

// Walks a file's sections as the game lays them out; the length they add up to, or none when
// the file is not in this game's format.
std::optional<std::size_t> walked_length(const Bytes& file);

}  // namespace hw::sample
