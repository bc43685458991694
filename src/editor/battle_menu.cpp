#include "editor/battle_menu.hpp"

#include "shell/edition_rows.hpp"
#include "shell/menu.hpp"
#include "shell/scope.hpp"
#include "shell/screen_rows.hpp"

namespace hw {
namespace {

// Inserts the battle, and the most missions a battle of the edition has (battle 13 has eight).
constexpr Row battle_rows[] = {
    {colour::yellow, "Edit Battle", LineEnd::stays},
    {colour::yellow, "", LineEnd::stays, Insert::first_number},
    {colour::yellow, "Menu:"},
    {colour::yellow, "--------------------"},
    {colour::white, "#) Enter mission number to edit (", LineEnd::stays},
    {colour::white, "", LineEnd::stays, Insert::text},
    {colour::white, " max)"},
    {colour::white, "A) Edit all missions in battle", LineEnd::stays},
    {colour::white, "", LineEnd::new_line, Insert::first_number},
    {colour::white, "E) Abort and return to the edit ships menu."},
    {colour::yellow, ""},
    {colour::yellow, "Enter Selection:", LineEnd::stays},
};

// A mission number the battle does not have is ignored like any other key.
constexpr MenuChoice battle_choices[] = {
    {number_keys, ScreenId::mission_edit},
    {'A', ScreenId::battle_edit_all},
    {'E', ScreenId::edit_ships_menu},
};

}  // namespace

ScreenId battle_menu(Session& session) {
  CurrentValues& current = session.current;
  draw_screen(session.console, battle_rows, {current.battle},
              edition_number_text(NumberKey::mission_in_battle, current));
  const ScreenId next = choose(session, battle_choices, NumberKey::mission_in_battle);
  if (next == ScreenId::mission_edit) keep_mission_file(Scope::campaign_mission, current);
  return next;
}

}  // namespace hw
