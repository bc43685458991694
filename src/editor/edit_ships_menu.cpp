#include "editor/edit_ships_menu.hpp"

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

}  // namespace

ScreenId edit_ships_menu(Session& session) {
  Console& console = session.console;
  draw_screen(console, edit_ships_rows);
  const char key = console.read_choice("1234567AaCcTtEe");
  if (key >= '1' && key <= '7') {
    session.current.battle = key - '0';
    return ScreenId::battle_menu;
  }
  if (key == 'A' || key == 'a') return ScreenId::campaign_edit_all;
  if (key == 'C' || key == 'c') return ScreenId::chamber_menu;
  if (key == 'T' || key == 't') return ScreenId::beam_menu;
  return ScreenId::main_menu;
}

}  // namespace hw
