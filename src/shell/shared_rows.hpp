// Rows that several screens print alike.
#pragma once

#include "missions/catalogue.hpp"
#include "shell/screen_rows.hpp"

namespace hw {

// The six craft in menu order (ShipChoice 1 to 6), as every ship list and set list shows them.
inline constexpr Row craft_option_rows[] = {
    {colour::white, "1) TIE Fighter"},     {colour::white, "2) TIE Interceptor"},
    {colour::white, "3) TIE Bomber"},      {colour::white, "4) TIE Advanced"},
    {colour::white, "5) Assault Gunboat"}, {colour::white, "6) TIE Defender"},
};

// The 13-battle editions' seventh craft, after the six.
inline constexpr Row missile_boat_row[] = {{colour::white, "7) Missile Boat"}};

// The craft list of `edition`: the six, and the Missile Boat where the game has it.
inline void draw_craft_rows(Console& console, Edition edition) {
  draw_rows(console, craft_option_rows);
  if (craft_choices_in(edition) > 6) draw_rows(console, missile_boat_row);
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
