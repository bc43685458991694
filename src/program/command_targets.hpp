// The missions a command works on, as players name them: "B3M2", "b3m2", "B3M2BM.TIE", "HD1W",
// a battle, a Combat Chamber set, the whole campaign or the whole Combat Chamber.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "missions/catalogue.hpp"

namespace hw {

// One target as written, before the folder's edition is known.
struct TargetWord {
  enum Kind { one_mission, battle, set, campaign, chamber } kind = one_mission;
  Family family = Family::campaign;  // of a mission
  int number = 0;                    // the battle or set; of a mission, its battle or set
  int mission = 0;                   // of a mission
  std::string written;               // as the player wrote it, for messages
  friend bool operator==(const TargetWord&, const TargetWord&) = default;
};

// The mission a word names, by the file's name with or without ".TIE", or a campaign mission's
// "B3M2", in any case; none when it names no mission of either edition.
std::optional<TargetWord> mission_word(std::string_view word);

struct TargetError {
  std::string message;
  friend bool operator==(const TargetError&, const TargetError&) = default;
};

// The missions of `words` in `edition`, in the order every batch writes them (campaign first,
// battle and mission ascending). A battle, set or mission the edition lacks is refused, and so is
// a mission named twice, whether by the same word or by two that take it in.
std::variant<std::vector<MissionTarget>, TargetError> resolve_targets(
    std::span<const TargetWord> words, Edition edition);

// "B3M2" for a campaign mission, "HD1W" for a Combat Chamber one: the file's name without its
// ending, as players call it.
std::string mission_name(const MissionTarget& target);

}  // namespace hw
