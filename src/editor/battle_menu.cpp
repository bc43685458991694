#include <optional>
#include <string_view>

#include "editor/edit_ships_menu.hpp"
#include "missions/catalogue.hpp"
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

}  // namespace

ScreenId battle_menu(Session& session) {
  Console& console = session.console;
  CurrentValues& current = session.current;
  draw_screen(console, battle_rows, {current.battle});
  for (;;) {
    const char key = console.read_choice("123456AaEe");
    if (key == 'A' || key == 'a') return ScreenId::battle_edit_all;
    if (key == 'E' || key == 'e') return ScreenId::edit_ships_menu;
    // A mission the battle does not have is ignored like any other key.
    const int mission = key - '0';
    if (std::optional<std::string_view> name = campaign_file_name(current.battle, mission)) {
      current.mission = mission;
      current.file_name = *name;
      return ScreenId::mission_edit;
    }
  }
}

}  // namespace hw
