#include "missions/ship_setting.hpp"

#include <array>
#include <string>

namespace hw {
namespace {

struct Craft {
  CraftCode code;
  std::string_view label;
};

// In ShipChoice order: entry k-1 is choice k.
constexpr std::array<Craft, 7> crafts{{
    {tie_fighter, " TIE Fighter "},
    {tie_interceptor, " TIE Interceptor "},
    {tie_bomber, " TIE Bomber "},
    {tie_advanced, " TIE Advanced "},
    {assault_gunboat, " Assault Gunboat "},
    {tie_defender, " TIE Defender "},
    {missile_boat, " Missile Boat "},
}};

}  // namespace

CraftCode craft_for_choice(int ship_choice) {
  return crafts.at(static_cast<std::size_t>(ship_choice - 1)).code;
}

std::string_view craft_label(CraftCode craft) {
  for (const Craft& c : crafts) {
    if (c.code == craft) return c.label;
  }
  return {};
}

std::string_view craft_label_for_choice(int ship_choice) {
  return crafts.at(static_cast<std::size_t>(ship_choice - 1)).label;
}

std::string craft_name(CraftCode craft) {
  const std::string_view label = craft_label(craft);
  if (label.empty()) return std::to_string(craft);
  return std::string(label.substr(1, label.size() - 2));
}

std::string beam_words(BeamFlag beam) {
  switch (beam) {
    case no_beam:
      return "no tractor beam";
    case tractor_beam:
      return "a tractor beam";
    case jamming_beam:
      return "a jamming beam";
    case decoy_beam:
      return "a decoy beam";
    default:
      return "beam byte " + std::to_string(beam);
  }
}

std::string setting_words(ShipSetting setting) {
  std::string words = craft_label(setting.craft).empty() ? "craft " + craft_name(setting.craft)
                                                         : craft_name(setting.craft);
  return words + " with " + beam_words(setting.beam);
}

}  // namespace hw
