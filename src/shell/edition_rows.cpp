#include "shell/edition_rows.hpp"

namespace hw {

std::span<const Row> rows_for_edition(const CurrentValues& current, std::span<const Row> rows,
                                      std::span<const Row> whole_game_rows) {
  const bool whole_game = current.edition == Edition::thirteen_battles;
  return whole_game && !whole_game_rows.empty() ? whole_game_rows : rows;
}

void draw_edition_title(Session& session, std::span<const Row> title,
                        std::span<const Row> whole_game_title) {
  const std::span<const Row> rows = rows_for_edition(session.current, title, whole_game_title);
  if (!rows.empty()) draw_screen(session.console, rows, {session.current.battle});
}

}  // namespace hw
