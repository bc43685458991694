#include "shell/edition_rows.hpp"

namespace hw {

std::span<const Row> rows_for_edition(const CurrentValues& current, std::span<const Row> rows,
                                      std::span<const Row> whole_game_rows) {
  const bool whole_game = current.edition == Edition::thirteen_battles;
  return whole_game && !whole_game_rows.empty() ? whole_game_rows : rows;
}

}  // namespace hw
