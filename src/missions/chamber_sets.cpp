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
constexpr auto set_menu_rows = [] {
  std::array<JoinedText, chamber_sets.size()> rows{};
  for (std::size_t i = 0; i < chamber_sets.size(); ++i) {
    const char key = static_cast<char>('0' + chamber_sets.at(i).number);
    for (const Craft& craft : crafts) {
      if (craft.code == chamber_sets.at(i).craft) {
        rows.at(i) = JoinedText{std::string_view(&key, 1), ") ", craft.name};
      }
    }
  }
  return rows;
}();

}  // namespace

std::string_view chamber_set_title(int set) {
  return craft_label(set_row(set).craft);
}

std::string_view chamber_set_row(int set) {
  const auto index = static_cast<std::size_t>(&set_row(set) - chamber_sets.data());
  return set_menu_rows.at(index).view();
}

}  // namespace hw
