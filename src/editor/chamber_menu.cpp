#include "editor/chamber_menu.hpp"

#include "missions/ship_setting.hpp"
#include "shell/screen_rows.hpp"
#include "shell/shared_rows.hpp"

namespace hw {
namespace {

constexpr Row chamber_title_rows[] = {
    {colour::yellow, "Edit Combat Chamber Ships:"},
    {colour::yellow, "---------------------------"},
};

constexpr Row chamber_end_rows[] = {
    {colour::white, "7) All Combat Chamber Missions"},
    {colour::white, "E) Abort"},
    {colour::yellow, ""},
    {colour::yellow, "Select Mission Set:"},
};

constexpr Row set_rows[] = {
    {colour::yellow, "Edit", LineEnd::stays},
    {colour::yellow, "", LineEnd::stays, Insert::text},
    {colour::yellow, "Mission Sets:"},
    {colour::yellow, "-----------------------------------"},
    {colour::white, "Enter Mission Number to Edit (1-4), 'A' to change all"},
    {colour::white, "missions in this set, or 'E' to exit to the edit combat chamber missions"},
    {colour::white, "menu. "},
    {colour::yellow, ""},
    {colour::yellow, "Enter Selection:"},
};

}  // namespace

ScreenId chamber_menu(Session& session) {
  Console& console = session.console;
  draw_screen(console, chamber_title_rows);
  draw_rows(console, craft_option_rows);
  draw_rows(console, chamber_end_rows);
  const char key = console.read_choice("1234567Ee");
  if (key >= '1' && key <= '6') {
    session.current.battle = key - '0';
    return ScreenId::chamber_set_menu;
  }
  // All sets at once leave the current set as it was.
  if (key == '7') return ScreenId::chamber_edit_all;
  return ScreenId::edit_ships_menu;
}

ScreenId chamber_set_menu(Session& session) {
  Console& console = session.console;
  draw_screen(console, set_rows, {}, craft_label_for_choice(session.current.battle));
  const char key = console.read_choice("1234AaEe");
  if (key >= '1' && key <= '4') {
    session.current.mission = key - '0';
    return ScreenId::chamber_mission_edit;
  }
  if (key == 'A' || key == 'a') return ScreenId::chamber_set_edit_all;
  return ScreenId::chamber_menu;
}

}  // namespace hw
