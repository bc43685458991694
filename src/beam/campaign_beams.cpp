#include "beam/beam_screens.hpp"
#include "beam/beam_steps.hpp"
#include "missions/catalogue.hpp"
#include "shell/screen_rows.hpp"
#include "shell/shared_rows.hpp"

namespace hw {
namespace {

constexpr Row one_battle_rows[] = {
    {colour::yellow, "Adding tractor beam to all missions in one battle menu:"},
    {colour::yellow, "--------------------------------------------------------"},
    {colour::white, "Enter battle number (1-7) to add the tractor beams to, or press"},
    {colour::white, "'E' to abort."},
    {colour::yellow, ""},
    {colour::yellow, "Select battle:"},
};

constexpr Row mission_battle_rows[] = {
    {colour::yellow, "Adding tractor beam to one mission in battle menu:"},
    {colour::yellow, "---------------------------------------------------"},
    {colour::white, "Enter battle to edit (1-7) or press 'E' to abort."},
    {colour::yellow, ""},
    {colour::yellow, "Select battle:"},
};

constexpr Row mission_rows[] = {
    {colour::yellow, "Adding tractor beam to a mission in battle", LineEnd::stays},
    {colour::yellow, "", LineEnd::stays, Insert::first_number},
    {colour::yellow, "menu:"},
    {colour::yellow, "---------------------------------------------------"},
    {colour::white, "Enter mission number to edit (6 max) or press 'E' to abort."},
    {colour::yellow, ""},
    {colour::yellow, "Select mission:"},
};

}  // namespace

ScreenId add_beam_all_battles(Session& session) {
  draw_rows(session.console, all_battles_warning_rows);
  confirm_and_add_beams(session, all_campaign_targets());
  return ScreenId::beam_menu;
}

ScreenId add_beam_one_battle(Session& session) {
  Console& console = session.console;
  CurrentValues& current = session.current;
  draw_screen(console, one_battle_rows);
  const char key = console.read_choice("1234567Ee");
  if (key == 'E' || key == 'e') return ScreenId::beam_menu;
  current.battle = key - '0';
  draw_rows(console, battle_warning_rows, {current.battle});
  confirm_and_add_beams(session, battle_targets(current.battle));
  return ScreenId::add_beam_one_battle;
}

ScreenId add_beam_one_mission(Session& session) {
  Console& console = session.console;
  draw_screen(console, mission_battle_rows);
  const char key = console.read_choice("1234567Ee");
  if (key == 'E' || key == 'e') return ScreenId::beam_menu;
  session.current.battle = key - '0';
  return ScreenId::add_beam_one_mission_in_battle;
}

ScreenId add_beam_one_mission_in_battle(Session& session) {
  Console& console = session.console;
  CurrentValues& current = session.current;
  draw_screen(console, mission_rows, {current.battle});
  for (;;) {
    const char key = console.read_choice("123456Ee");
    // Leads back to the Edit Ships menu, past the tractor-beam menu.
    if (key == 'E' || key == 'e') return ScreenId::edit_ships_menu;
    // A mission the battle does not have is ignored like any other key.
    const int mission = key - '0';
    if (campaign_file_name(current.battle, mission)) {
      current.mission = mission;
      break;
    }
  }
  draw_rows(console, battle_warning_rows, {current.battle});
  const MissionTarget target = campaign_target(current.battle, current.mission);
  confirm_and_add_beams(session, {&target, 1});
  return ScreenId::add_beam_one_mission_in_battle;
}

}  // namespace hw
