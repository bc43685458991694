// The numbers a screen's text shows for the folder's edition: the 1994 edition's "(1-7)" is a
// 13-battle edition's "(1-13)". The rows hold the words, and the number is their inserted text.
#pragma once

#include <span>
#include <string>

#include "shell/menu.hpp"
#include "shell/screen_rows.hpp"
#include "shell/session.hpp"

namespace hw {

// The largest number `numbers` takes in the folder's edition, as the rows' inserted text.
std::string edition_number_text(NumberKey numbers, const CurrentValues& current);

// A screen's title, its battle number and the edition's number for `numbers` inserted; nothing
// for a screen without one (its rows go below the menu it follows).
void draw_edition_title(Session& session, std::span<const Row> title, NumberKey numbers);

}  // namespace hw
