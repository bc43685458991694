/*
 * Draws the ship editor's top menu and returns the screen for the key pressed. A number picks the
 * battle that battle_menu then works on; the letters lead to screens that need no battle chosen
 * first.
 */
#include "editor/edit_ships_menu.hpp"

#include "shell/menu.hpp"
#include "shell/screen_rows.hpp"

namespace hw {
namespace {

constexpr Row edit_ships_rows[] = {
    {colour::yellow, "Edit Ships Menu:"},
    {colour::yellow, "-----------------"},
    {colour::white, "#) Enter battle number to edit."},
    {colour::white, "A) Edit all missions in all battles."},
    {colour::white, "C) Edit the Combat Chamber missions."},
    {colour::white, "T) Add tractor beam weapons only."},
    {colour::white, "E) Abort"},
    {colour::yellow, ""},
    {colour::yellow, "Enter Selection:", LineEnd::stays},
};

constexpr MenuChoice edit_ships_choices[] = {
    {number_keys, ScreenId::battle_menu}, {'A', ScreenId::campaign_edit_all},
    {'C', ScreenId::chamber_menu},        {'T', ScreenId::beam_menu},
    {'E', ScreenId::main_menu},
};

}  // namespace

ScreenId edit_ships_menu(Session& session) {
  draw_screen(session.console, edit_ships_rows);
  // NumberKey::battle decides which numbers the number_keys entry takes; the rows above show no
  // range.
  return choose(session, edit_ships_choices, NumberKey::battle);
}

}  // namespace hw
