// The two bytes of a mission file this program knows, and the menu numbers that choose them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace hw {

// The craft byte of the player's flight group.
using CraftCode = std::uint8_t;
// The beam byte, four bytes after the craft byte: 0 none, 1 tractor beam, 2 jamming beam, 3 decoy
// beam. The menus set only 0 and 1.
using BeamFlag = std::uint8_t;

struct ShipSetting {
  CraftCode craft = 0;
  BeamFlag beam = 0;
  friend bool operator==(const ShipSetting&, const ShipSetting&) = default;
};

inline constexpr CraftCode tie_fighter = 5;
inline constexpr CraftCode tie_interceptor = 6;
inline constexpr CraftCode tie_bomber = 7;
inline constexpr CraftCode tie_advanced = 8;
inline constexpr CraftCode tie_defender = 9;
inline constexpr CraftCode assault_gunboat = 16;
inline constexpr CraftCode missile_boat = 12;

inline constexpr BeamFlag no_beam = 0;
inline constexpr BeamFlag tractor_beam = 1;
inline constexpr BeamFlag jamming_beam = 2;
inline constexpr BeamFlag decoy_beam = 3;

// The words of each beam the game has, by its byte.
inline constexpr std::array<std::string_view, 4> beam_names{"no tractor beam", "a tractor beam",
                                                            "a jamming beam", "a decoy beam"};

// A ShipChoice is the digit of a craft's menu key in the craft table (missions/crafts.hpp).
CraftCode craft_for_choice(int ship_choice);

// " TIE Fighter " and so on, with one blank either side, as titles and warnings print them.
// Empty for a code that is none of the craft table's.
std::string_view craft_label(CraftCode craft);
std::string_view craft_label_for_choice(int ship_choice);

// "TIE Fighter" without the blanks; the number for a code that is none of the craft table's.
std::string craft_name(CraftCode craft);
// "a tractor beam", "a jamming beam", "no tractor beam"; "beam byte 7" for a value the game has
// no beam for.
std::string beam_words(BeamFlag beam);
// "TIE Defender with a tractor beam", "craft 3 with beam byte 7".
std::string setting_words(ShipSetting setting);

}  // namespace hw
