#include "editor/edit_ships_menu.hpp"
#include "missions/catalogue.hpp"
#include "shell/edition_rows.hpp"
#include "shell/menu.hpp"
#include "shell/screen_rows.hpp"

namespace hw {
namespace {

constexpr Row battle_rows[] = {
    {colour::yellow, "Edit Battle", LineEnd::stays},
    {colour::yellow, "", LineEnd::stays, Insert::first_number},
    {colour::yellow, "Menu:"},
    {colour::yellow, "--------------------"},
    {colour::white, "#) Enter mission number to edit (6 max)"},
    {colour::white, "A) Edit all missions in battle", LineEnd::stays},
    {colour::white, "", LineEnd::new_line, Insert::first_number},
    {colour::white, "E) Abort and return to the edit ships menu."},
    {colour::yellow, ""},
    {colour::yellow, "Enter Selection:", LineEnd::stays},
};

// Battle 13 has eight missions.
constexpr Row whole_game_battle_rows[] = {
    {colour::yellow, "Edit Battle", LineEnd::stays},
    {colour::yellow, "", LineEnd::stays, Insert::first_number},
    {colour::yellow, "Menu:"},
    {colour::yellow, "--------------------"},
    {colour::white, "#) Enter mission number to edit (8 max)"},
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
  draw_screen(session.console, rows_for_edition(current, battle_rows, whole_game_battle_rows),
              {current.battle});
  const ScreenId next = choose(session, battle_choices, NumberKey::mission_in_battle);
  // The mission screen reads the file named here.
  if (next == ScreenId::mission_edit) {
    current.file_name = campaign_target(current.battle, current.mission).file_name;
  }
  return next;
}

}  // namespace hw
