// The Combat Chamber's sets: their numbers, menu keys and titles.
#pragma once

#include <array>
#include <string_view>

#include "missions/ship_setting.hpp"

namespace hw {

// The Combat Chamber's sets in menu order, each named after the craft it trains; an edition has
// the first `chamber_sets_in` of them. A set's menu key is its number, and the key after the last
// set chooses all sets at once: the sets' keys are their own, whatever the craft table holds.
struct ChamberSet {
  int number;
  CraftCode craft;  // its title is this craft's name
};

inline constexpr auto chamber_sets = std::to_array<ChamberSet>({
    {1, tie_fighter},
    {2, tie_interceptor},
    {3, tie_bomber},
    {4, tie_advanced},
    {5, assault_gunboat},
    {6, tie_defender},
    {7, missile_boat},
});
static_assert(chamber_sets.size() < 9, "the key after the last set is one digit");

// " TIE Fighter ": the set's title, one blank either side; "1) TIE Fighter": its menu row.
std::string_view chamber_set_title(int set);
std::string_view chamber_set_row(int set);

}  // namespace hw
