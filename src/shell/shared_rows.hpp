// Rows that several screens print alike.
#pragma once

#include "missions/catalogue.hpp"
#include "shell/screen_rows.hpp"

namespace hw {

// The craft list of `edition`, one white row a craft of the craft table that the edition offers.
inline void draw_craft_rows(Console& console, Edition edition) {
  for (std::size_t i = 0; i < crafts.size(); ++i) {
    if (!offered_in(crafts.at(i), edition)) continue;
    const Row row{colour::white, craft_words.at(i).menu_row.view()};
    draw_rows(console, std::span(&row, 1));
  }
}

// The Combat Chamber's set list of `edition`, one white row a set.
inline void draw_set_rows(Console& console, Edition edition) {
  for (int set = 1; set <= chamber_sets_in(edition); ++set) {
    const Row row{colour::white, chamber_set_row(set)};
    draw_rows(console, std::span(&row, 1));
  }
}

inline constexpr Row all_battles_warning_rows[] = {
    {colour::warning, "*WARNING* You are about to write changes to ALL battles!"},
};

// Inserts the battle (or set) number; the line ends with the number's blank.
inline constexpr Row battle_warning_rows[] = {
    {colour::warning, "*WARNING* You are about to write changes to battle", LineEnd::stays},
    {colour::warning, "", LineEnd::new_line, Insert::first_number},
};

// Inserts the file name given to draw_rows.
inline constexpr Row file_warning_rows[] = {
    {colour::warning, "*WARNING* You are about to write changes to ", LineEnd::stays},
    {colour::warning, "", LineEnd::new_line, Insert::text},
};

}  // namespace hw
