// Rows that differ by the folder's edition: a screen keeps its 1994 rows, and the 13-battle
// editions' own where it has them (prompts up to 13, set 7).
#pragma once

#include <span>

#include "shell/screen_rows.hpp"
#include "shell/session.hpp"

namespace hw {

std::span<const Row> rows_for_edition(const CurrentValues& current, std::span<const Row> rows,
                                      std::span<const Row> whole_game_rows);

// A screen's title in the folder's edition, its battle number inserted; nothing for a screen
// without one (its rows go below the menu it follows).
void draw_edition_title(Session& session, std::span<const Row> title,
                        std::span<const Row> whole_game_title);

}  // namespace hw
