/*
 * Turns a set number into its title, built by craft_label, or its menu row, joined at compile
 * time. Both go through set_row, so an unknown number throws std::out_of_range.
 */
#include "missions/chamber_sets.hpp"

#include <stdexcept>

#include "missions/crafts.hpp"

namespace hw {
namespace {

const ChamberSet& set_row(int set) {
  for (const ChamberSet& row : chamber_sets) {
    if (row.number == set) return row;
  }
  throw std::out_of_range("no Combat Chamber set of that number");
}

// "1) TIE Fighter" for each set, made once from its number and its craft's name.
constexpr std::array<JoinedText, chamber_sets.size()> menu_rows_of_every_set() {
  std::array<JoinedText, chamber_sets.size()> rows{};
  std::size_t row = 0;
  for (const ChamberSet& set : chamber_sets) {
    // Gives one character, so it relies on set numbers staying below 10.
    const char key = static_cast<char>('0' + set.number);
    for (const Craft& craft : crafts) {
      if (craft.code == set.craft)
        rows.at(row) = JoinedText{std::string_view(&key, 1), ") ", craft.name};
    }
    ++row;
  }
  return rows;
}

constexpr std::array<JoinedText, chamber_sets.size()> set_menu_rows = menu_rows_of_every_set();

}  // namespace

std::string_view chamber_set_title(int set) {
  return craft_label(set_row(set).craft);
}

std::string_view chamber_set_row(int set) {
  // Works because set_row returns a reference into chamber_sets, not a copy: set 3 gives index 2.
  const auto index = static_cast<std::size_t>(&set_row(set) - chamber_sets.data());
  return set_menu_rows.at(index).view();
}

}  // namespace hw
