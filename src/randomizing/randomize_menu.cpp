/*
 * Draws the Randomize Ships menu, maps its keys to screens, and defines the two runs whose scope
 * is fixed. Neither run sets a number or an abort screen, as there is nothing to type to pick the
 * scope, and both name the menu as the screen that follows, refused or not.
 */
#include "randomizing/randomize_menu.hpp"

#include "shell/menu.hpp"
#include "shell/screen_rows.hpp"
#include "shell/shared_rows.hpp"

namespace hw {
namespace {

constexpr Row menu_rows[] = {
    {colour::yellow, "Randomize Ships menu:"},
    {colour::yellow, "----------------------"},
    {colour::white, "1) Randomize ships in all missions of all battles."},
    {colour::white, "2) Randomize ships in all missions of one battle."},
    {colour::white, "3) Randomize ships in one mission of one battle."},
    {colour::white, "4) Randomize ships in all missions of all 'battles' in the Combat Chamber."},
    {colour::white, "E) Abort"},
    {colour::yellow, ""},
    {colour::yellow, "Enter selection:"},
};

constexpr Row chamber_rows[] = {
    {colour::yellow, "Randomizing all missions in all 'battles' in the Combat Chamber menu:"},
    {colour::yellow, "----------------------------------------------------------------------"},
};

constexpr Row chamber_warning_rows[] = {
    {colour::warning, "*WARNING* You are about to write changes to ALL battles in Combat Chamber!"},
};

// Nothing ties these keys to the texts in menu_rows: a line renumbered there needs the same change
// here.
constexpr MenuChoice menu_choices[] = {
    {'1', ScreenId::randomize_all_battles},
    {'2', ScreenId::randomize_one_battle},
    {'3', ScreenId::randomize_one_mission},
    {'4', ScreenId::randomize_all_chamber},
    {'6', ScreenId::exit_screen},  // an old way out that the menu never listed
    {'E', ScreenId::main_menu},
};

}  // namespace

// choose gets no NumberKey, since this table has no number_keys row: the digits are ordinary keys
// here.
ScreenId randomize_menu(Session& session) {
  draw_screen(session.console, menu_rows);
  return choose(session, menu_choices);
}

// No title: the questions go below the menu.
constexpr RandomizeScreen randomize_all_battles{
    .next = ScreenId::randomize_menu,
    .on_refusal = ScreenId::randomize_menu,
    .warning = all_battles_warning_rows,
    .scope = Scope::all_campaign,
};

// Has a title of its own, unlike the run over all battles. Fields not named here, such as number
// and on_abort, keep their defaults.
constexpr RandomizeScreen randomize_all_chamber{
    .next = ScreenId::randomize_menu,
    .on_refusal = ScreenId::randomize_menu,
    .title = chamber_rows,
    .warning = chamber_warning_rows,
    .scope = Scope::all_chamber,
};

}  // namespace hw
