#include "beam/beam_screens.hpp"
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

}  // namespace

ScreenId beam_menu(Session& session) {
  Console& console = session.console;
  draw_screen(console, beam_menu_rows);
  switch (console.read_choice("123456Ee")) {
    case '1':
      return ScreenId::add_beam_all_battles;
    case '2':
      return ScreenId::add_beam_one_battle;
    case '3':
      return ScreenId::add_beam_one_mission;
    case '4':
      return ScreenId::add_beam_all_chamber;
    case '5':
      return ScreenId::add_beam_one_set;
    case '6':
      return ScreenId::add_beam_one_chamber_mission;
    default:
      return ScreenId::edit_ships_menu;
  }
}

}  // namespace hw
