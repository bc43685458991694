/*
 * Runs the two Combat Chamber menus of the ship editor, each drawing its rows and returning the
 * screen for the key pressed. chamber_menu chooses the set, which is kept as the current battle;
 * chamber_set_menu names that set and chooses a mission in it, so it needs a set chosen
 * beforehand.
 */
#include "editor/chamber_menu.hpp"

#include <string>

#include "missions/catalogue.hpp"
#include "shell/menu.hpp"
#include "shell/screen_rows.hpp"
#include "shell/shared_rows.hpp"

namespace hw {
namespace {

constexpr Row chamber_title_rows[] = {
    {colour::yellow, "Edit Combat Chamber Ships:"},
    {colour::yellow, "---------------------------"},
};

// Inserts the key that chooses all sets at once: the one after the edition's last set.
constexpr Row chamber_end_rows[] = {
    {colour::white, "", LineEnd::stays, Insert::text},
    {colour::white, ") All Combat Chamber Missions"},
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

constexpr MenuChoice set_choices[] = {
    {number_keys, ScreenId::chamber_mission_edit},
    {'A', ScreenId::chamber_set_edit_all},
    {'E', ScreenId::chamber_menu},
};

}  // namespace

// All sets at once leave the current set as it was.
ScreenId chamber_menu(Session& session) {
  Console& console = session.console;
  // The key just past the last set: with four sets, '1' + 4 is '5'. This gives a digit for up to
  // eight sets; nine would give the character after '9'.
  const char all_sets_key = static_cast<char>('1' + chamber_sets_in(session.current.edition));
  draw_screen(console, chamber_title_rows);
  draw_set_rows(console, session.current.edition);
  draw_rows(console, chamber_end_rows, {}, std::string(1, all_sets_key));
  // Built on each call, since the all-sets key depends on the edition. That key lies one past the
  // set numbers, so it does not collide with number_keys.
  const MenuChoice chamber_choices[] = {
      {number_keys, ScreenId::chamber_set_menu},
      {all_sets_key, ScreenId::chamber_edit_all},
      {'E', ScreenId::edit_ships_menu},
  };
  return choose(session, chamber_choices, NumberKey::set);
}

ScreenId chamber_set_menu(Session& session) {
  // The set goes in as its title, through the text insert, so no numbers are passed.
  draw_screen(session.console, set_rows, {}, chamber_set_title(session.current.battle));
  return choose(session, set_choices, NumberKey::mission_in_set);
}

}  // namespace hw
