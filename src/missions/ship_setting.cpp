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
constexpr std::array<Craft, 6> crafts{{
    {tie_fighter, " TIE Fighter "},
    {tie_interceptor, " TIE Interceptor "},
    {tie_bomber, " TIE Bomber "},
    {tie_advanced, " TIE Advanced "},
    {assault_gunboat, " Assault Gunboat "},
    {tie_defender, " TIE Defender "},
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

std::string setting_words(ShipSetting setting) {
  std::string words = craft_label(setting.craft).empty() ? "craft " + craft_name(setting.craft)
                                                         : craft_name(setting.craft);
  if (setting.beam == 0) return words + " with no tractor beam";
  if (setting.beam == 1) return words + " with a tractor beam";
  return words + " with beam byte " + std::to_string(setting.beam);
}

}  // namespace hw
