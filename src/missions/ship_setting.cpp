/*
 * Turns menu numbers and mission file bytes into craft codes and printable words by looking them
 * up in the craft table and the beam names.
 */
#include "missions/ship_setting.hpp"

#include <stdexcept>
#include <string>

#include "missions/crafts.hpp"

namespace hw {
namespace {

// Throws when no key matches, so callers use the result unchecked; key '3' answers to choice 3.
const Craft& craft_of_choice(int ship_choice) {
  for (const Craft& craft : crafts) {
    if (craft.key - '0' == ship_choice) return craft;
  }
  throw std::out_of_range("no craft for that menu number");
}

}  // namespace

CraftCode craft_for_choice(int ship_choice) {
  return craft_of_choice(ship_choice).code;
}

std::string_view craft_label(CraftCode craft) {
  const CraftWords* words = words_for(craft);
  return words == nullptr ? std::string_view{} : words->label.view();
}

std::string_view craft_label_for_choice(int ship_choice) {
  return craft_label(craft_of_choice(ship_choice).code);
}

std::string craft_name(CraftCode craft) {
  for (const Craft& c : crafts) {
    if (c.code == craft) return std::string(c.name);
  }
  return std::to_string(craft);
}

std::string beam_words(BeamFlag beam) {
  // Bytes 0 to 3 index the names; 4 and above are printed as numbers.
  if (beam < beam_names.size()) return std::string(beam_names.at(beam));
  return "beam byte " + std::to_string(beam);
}

std::string setting_words(ShipSetting setting) {
  // An empty label means an unknown code, whose name is a bare number and needs "craft " before
  // it.
  std::string words = craft_label(setting.craft).empty() ? "craft " + craft_name(setting.craft)
                                                         : craft_name(setting.craft);
  return words + " with " + beam_words(setting.beam);
}

}  // namespace hw
