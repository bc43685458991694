#include "editor/chamber_menu.hpp"

#include "missions/ship_setting.hpp"
#include "shell/menu.hpp"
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

// Where set 7 is the Missile Boat's, all sets at once move to "8".
constexpr Row whole_game_chamber_end_rows[] = {
    {colour::white, "8) All Combat Chamber Missions"},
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

// All sets at once leave the current set as it was.
constexpr MenuChoice chamber_choices[] = {
    {number_keys, ScreenId::chamber_set_menu},
    {'7', ScreenId::chamber_edit_all},
    {'E', ScreenId::edit_ships_menu},
};

constexpr MenuChoice whole_game_chamber_choices[] = {
    {number_keys, ScreenId::chamber_set_menu},
    {'8', ScreenId::chamber_edit_all},
    {'E', ScreenId::edit_ships_menu},
};

constexpr MenuChoice set_choices[] = {
    {number_keys, ScreenId::chamber_mission_edit},
    {'A', ScreenId::chamber_set_edit_all},
    {'E', ScreenId::chamber_menu},
};

}  // namespace

ScreenId chamber_menu(Session& session) {
  Console& console = session.console;
  const bool whole_game = session.current.edition == Edition::thirteen_battles;
  draw_screen(console, chamber_title_rows);
  draw_craft_rows(console, session.current.edition);
  if (whole_game) {
    draw_rows(console, whole_game_chamber_end_rows);
    return choose(session, whole_game_chamber_choices, NumberKey::set);
  }
  draw_rows(console, chamber_end_rows);
  return choose(session, chamber_choices, NumberKey::set);
}

ScreenId chamber_set_menu(Session& session) {
  draw_screen(session.console, set_rows, {}, craft_label_for_choice(session.current.battle));
  return choose(session, set_choices, NumberKey::mission_in_set);
}

}  // namespace hw
