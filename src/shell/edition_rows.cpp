/*
 * Draws a screen's title with the current battle and the edition's largest number inserted; an
 * empty title leaves the console untouched.
 */
#include "shell/edition_rows.hpp"

namespace hw {

std::string edition_number_text(NumberKey numbers, const CurrentValues& current) {
  return std::to_string(largest_number(numbers, current.edition));
}

void draw_edition_title(Session& session, std::span<const Row> title, NumberKey numbers) {
  if (title.empty()) return;
  draw_screen(session.console, title, {session.current.battle},
              edition_number_text(numbers, session.current));
}

}  // namespace hw
