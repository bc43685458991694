#include "beam/beam_screens.hpp"
#include "beam/beam_steps.hpp"
#include "missions/catalogue.hpp"
#include "shell/screen_rows.hpp"
#include "shell/shared_rows.hpp"

namespace hw {
namespace {

constexpr Row all_chamber_rows[] = {
    {colour::yellow, "Adding a tractor beam to ALL Combat Chamber missions menu:"},
    {colour::yellow, "-----------------------------------------------------------"},
};

constexpr Row one_set_title_rows[] = {
    {colour::yellow,
     "Adding tractor beam to all missions in one battle of the Combat Chamber menu:"},
    {colour::yellow,
     "------------------------------------------------------------------------------"},
};

constexpr Row one_set_end_rows[] = {
    {colour::white, "E) Abort"},
    {colour::yellow, ""},
    {colour::yellow, "Select battle:"},
};

constexpr Row set_warning[] = {
    {colour::warning, "*WARNING* You are about to write changes to Combat Chamber battle",
     LineEnd::stays},
    {colour::warning, "", LineEnd::new_line, Insert::first_number},
};

constexpr Row mission_set_rows[] = {
    {colour::yellow, "Adding tractor beam to one mission in one battle menu:"},
    {colour::yellow, "-------------------------------------------------------"},
    {colour::white, "Enter battle number to change (1-6), or 'E' to abort."},
    {colour::yellow, ""},
    {colour::yellow, "Select battle:"},
};

constexpr Row mission_rows[] = {
    {colour::yellow, "Adding tractor beam to one mission in battle", LineEnd::stays},
    {colour::yellow, "", LineEnd::stays, Insert::first_number},
    {colour::yellow, "menu:"},
    {colour::yellow, "-----------------------------------------------------"},
    {colour::white, "Enter mission number to edit (1-4) or press 'E' to abort."},
    {colour::white, ""},
    {colour::white, ""},
    {colour::yellow, "Select mission:"},
};

constexpr Row mission_warning[] = {
    {colour::warning, "*WARNING* You are about to write changes to battle", LineEnd::stays},
    {colour::warning, "", LineEnd::stays, Insert::first_number},
    {colour::warning, ", mission", LineEnd::stays},
    {colour::warning, "", LineEnd::new_line, Insert::second_number},
};

}  // namespace

// The current battle holds the set number on these screens.

ScreenId add_beam_all_chamber(Session& session) {
  draw_screen(session.console, all_chamber_rows);
  draw_rows(session.console, all_battles_warning_rows);
  confirm_and_add_beams(session, all_chamber_targets());
  return ScreenId::beam_menu;
}

ScreenId add_beam_one_set(Session& session) {
  Console& console = session.console;
  CurrentValues& current = session.current;
  draw_screen(console, one_set_title_rows);
  draw_rows(console, craft_option_rows);
  draw_rows(console, one_set_end_rows);
  const char key = console.read_choice("123456Ee");
  if (key == 'E' || key == 'e') return ScreenId::beam_menu;
  current.battle = key - '0';
  draw_rows(console, set_warning, {current.battle});
  confirm_and_add_beams(session, chamber_set_targets(current.battle));
  return ScreenId::add_beam_one_set;
}

ScreenId add_beam_one_chamber_mission(Session& session) {
  Console& console = session.console;
  draw_screen(console, mission_set_rows);
  const char key = console.read_choice("123456Ee");
  if (key == 'E' || key == 'e') return ScreenId::beam_menu;
  session.current.battle = key - '0';
  return ScreenId::add_beam_one_chamber_mission_in_set;
}

ScreenId add_beam_one_chamber_mission_in_set(Session& session) {
  Console& console = session.console;
  CurrentValues& current = session.current;
  draw_screen(console, mission_rows, {current.battle});
  const char key = console.read_choice("1234Ee");
  if (key == 'E' || key == 'e') return ScreenId::add_beam_one_chamber_mission;
  current.mission = key - '0';
  draw_rows(console, mission_warning, {current.battle, current.mission});
  const MissionTarget target = chamber_target(current.battle, current.mission);
  confirm_and_add_beams(session, {&target, 1});
  return ScreenId::add_beam_one_chamber_mission_in_set;
}

}  // namespace hw
