/*
 * Draws the tractor-beam menu and turns one key into the screen to show next; nothing is written
 * to a mission here. The rows are only text and the choices only keys, so an option's digit stands
 * in both tables and has to be changed in both.
 */
#include "beam/beam_menu.hpp"

#include "shell/menu.hpp"
#include "shell/screen_rows.hpp"

namespace hw {
namespace {

constexpr Row beam_menu_rows[] = {
    {colour::yellow, "Adding tractor beams only menu:"},
    {colour::yellow, "--------------------------------"},
    {colour::white, "1) Add tractor beam to all battles, all missions."},
    {colour::white, "2) Add tractor beam to all the missions in one battle."},
    {colour::white, "3) Add tractor beam to one mission in one battle."},
    {colour::white, "4) Add tractor beam to all missions in all 'battles' in the Combat Chamber."},
    {colour::white, "5) Add tractor beam to all missions in one 'battle' in the Combat Chamber."},
    {colour::white, "6) Add tractor beam to one mission in one 'battle' in the Combat Chamber."},
    {colour::white, "E) Abort"},
    {colour::yellow, ""},
    {colour::yellow, "Enter selection:"},
};

// There is no number_keys entry: each digit is a fixed option, so '2' gives add_beam_one_battle,
// and that screen then asks for the battle itself.
constexpr MenuChoice beam_menu_choices[] = {
    {'1', ScreenId::add_beam_all_battles}, {'2', ScreenId::add_beam_one_battle},
    {'3', ScreenId::add_beam_one_mission}, {'4', ScreenId::add_beam_all_chamber},
    {'5', ScreenId::add_beam_one_set},     {'6', ScreenId::add_beam_one_chamber_mission},
    {'E', ScreenId::edit_ships_menu},
};

}  // namespace

ScreenId beam_menu(Session& session) {
  draw_screen(session.console, beam_menu_rows);
  return choose(session, beam_menu_choices);
}

}  // namespace hw
