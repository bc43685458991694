// The craft the menus offer, one row each in menu order. Every craft list, label, count and
// setting line is drawn from this table; a craft's words are made from its name at compile time,
// so the name is written once.
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string_view>

#include "missions/editions.hpp"
#include "missions/ship_setting.hpp"

namespace hw {

enum class OfferedIn { every_edition, thirteen_battles };

struct Craft {
  CraftCode code;
  char key;  // its menu key; the key's digit is its ShipChoice
  std::string_view name;
  OfferedIn offered_in = OfferedIn::every_edition;
};

// The game's codes do not run in menu order (the Assault Gunboat is 16 and comes fifth). The
// craft an edition offers are the first ones, so its menu keys run from "1" without a gap.
inline constexpr auto crafts = std::to_array<Craft>({
    {tie_fighter, '1', "TIE Fighter"},
    {tie_interceptor, '2', "TIE Interceptor"},
    {tie_bomber, '3', "TIE Bomber"},
    {tie_advanced, '4', "TIE Advanced"},
    {assault_gunboat, '5', "Assault Gunboat"},
    {tie_defender, '6', "TIE Defender"},
    {missile_boat, '7', "Missile Boat", OfferedIn::thirteen_battles},
});

constexpr bool offered_in(const Craft& craft, Edition edition) {
  return craft.offered_in == OfferedIn::every_edition || edition == Edition::thirteen_battles;
}

// Text joined at compile time into a buffer of its own; a name too long for it fails the build.
struct JoinedText {
  std::array<char, 40> chars{};
  std::size_t size = 0;
  constexpr JoinedText() = default;
  constexpr JoinedText(std::initializer_list<std::string_view> parts) {
    for (std::string_view part : parts) {
      for (char c : part) chars.at(size++) = c;
    }
  }
  constexpr std::string_view view() const { return {chars.data(), size}; }
};

// What the screens print for one craft.
struct CraftWords {
  JoinedText label;     // " TIE Fighter ", as titles and warnings print it
  JoinedText menu_row;  // "1) TIE Fighter"
  JoinedText with;      // "TIE Fighter with", the start of a setting line
  // "TIE Fighter with no tractor beam." and so on, one for each beam.
  std::array<JoinedText, beam_names.size()> settings;
};

constexpr CraftWords words_of(const Craft& craft) {
  CraftWords words{{" ", craft.name, " "},
                   {std::string_view(&craft.key, 1), ") ", craft.name},
                   {craft.name, " with"},
                   {}};
  for (std::size_t beam = 0; beam < beam_names.size(); ++beam) {
    words.settings.at(beam) = JoinedText{craft.name, " with ", beam_names.at(beam), "."};
  }
  return words;
}

inline constexpr std::size_t craft_count = crafts.size();

constexpr std::array<CraftWords, craft_count> words_of_every_craft() {
  std::array<CraftWords, craft_count> all{};
  std::size_t row = 0;
  for (const Craft& craft : crafts) all.at(row++) = words_of(craft);
  return all;
}

inline constexpr std::array<CraftWords, craft_count> craft_words = words_of_every_craft();

// The index of the row of `code`; crafts.size() for a code that is none of the table's. (An
// index, not a pointer: a compiler with sanitizers does not compare pointers at compile time.)
constexpr std::size_t craft_row(CraftCode code) {
  for (std::size_t i = 0; i < crafts.size(); ++i) {
    if (crafts.at(i).code == code) return i;
  }
  return crafts.size();
}

// The words of `code`; null for a code that is none of the table's.
inline const CraftWords* words_for(CraftCode code) {
  const std::size_t row = craft_row(code);
  return row < crafts.size() ? &craft_words.at(row) : nullptr;
}

// "TIE Fighter with no tractor beam.": a default setting's words. Empty for a craft or beam the
// table does not have.
constexpr std::string_view setting_text(ShipSetting setting) {
  const std::size_t row = craft_row(setting.craft);
  if (row >= crafts.size() || setting.beam >= beam_names.size()) return {};
  return craft_words.at(row).settings.at(setting.beam).view();
}

// How many craft the menus offer in `edition`: the six of 1994, and the Missile Boat as seventh
// where the game flies it.
constexpr int craft_choices_in(Edition edition) {
  int count = 0;
  for (const Craft& craft : crafts) count += offered_in(craft, edition) ? 1 : 0;
  return count;
}

}  // namespace hw
