// A craft as players name it on the command line: "defender", "TIE Defender", "gunboat",
// "missile-boat", in any case.
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "missions/catalogue.hpp"
#include "missions/ship_setting.hpp"

namespace hw {

struct CraftWordError {
  std::string message;  // one line: the word, and the names that would be taken
  friend bool operator==(const CraftWordError&, const CraftWordError&) = default;
};

// The craft `words` names among those `edition` offers. A word may be a craft's whole name, its
// name without "TIE", one word of it, or the start of one of those, in any case, with '-' or '_'
// for a space; it must fit exactly one craft. A craft of another edition is refused, saying so.
std::variant<CraftCode, CraftWordError> craft_named(std::string_view words, Edition edition);

// "TIE Fighter, TIE Interceptor, ..., TIE Defender": the crafts `edition` offers, for messages.
std::string craft_names_of(Edition edition);

}  // namespace hw
