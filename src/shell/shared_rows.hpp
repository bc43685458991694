// Rows that several screens print alike.
#pragma once

#include "shell/screen_rows.hpp"

namespace hw {

// The six craft in menu order (ShipChoice 1 to 6), as every ship list and set list shows them.
inline constexpr Row craft_option_rows[] = {
    {colour::white, "1) TIE Fighter"},     {colour::white, "2) TIE Interceptor"},
    {colour::white, "3) TIE Bomber"},      {colour::white, "4) TIE Advanced"},
    {colour::white, "5) Assault Gunboat"}, {colour::white, "6) TIE Defender"},
};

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
