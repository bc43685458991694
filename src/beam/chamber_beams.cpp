#include "beam/beam_screens.hpp"
#include "beam/beam_steps.hpp"
#include "missions/catalogue.hpp"
#include "shell/screen_rows.hpp"

namespace hw {
namespace {

constexpr Row all_chamber_rows[] = {
    {colour::yellow, "Adding a tractor beam to ALL Combat Chamber missions menu:"},
    {colour::yellow, "-----------------------------------------------------------"},
    {colour::warning, "*WARNING* You are about to write changes to ALL battles!"},
};

constexpr Row one_set_rows[] = {
    {colour::yellow,
     "Adding tractor beam to all missions in one battle of the Combat Chamber menu:"},
    {colour::yellow,
     "------------------------------------------------------------------------------"},
    {colour::white, "1) TIE Fighter"},
    {colour::white, "2) TIE Interceptor"},
    {colour::white, "3) TIE Bomber"},
    {colour::white, "4) TIE Advanced"},
    {colour::white, "5) Assault Gunboat"},
    {colour::white, "6) TIE Defender"},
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
  draw_beam_screen(session.console, all_chamber_rows);
  confirm_and_add_beams(session.console, all_chamber_targets());
  return ScreenId::beam_menu;
}

ScreenId add_beam_one_set(Session& session) {
  Console& console = session.console;
  CurrentValues& current = session.current;
  draw_beam_screen(console, one_set_rows);
  const char key = console.read_choice("123456Ee");
  if (key == 'E' || key == 'e') return ScreenId::beam_menu;
  current.battle = key - '0';
  draw_rows(console, set_warning, {current.battle});
  confirm_and_add_beams(console, chamber_set_targets(current.battle));
  return ScreenId::add_beam_one_set;
}

ScreenId add_beam_one_chamber_mission(Session& session) {
  Console& console = session.console;
  draw_beam_screen(console, mission_set_rows);
  const char key = console.read_choice("123456Ee");
  if (key == 'E' || key == 'e') return ScreenId::beam_menu;
  session.current.battle = key - '0';
  return ScreenId::add_beam_one_chamber_mission_in_set;
}

ScreenId add_beam_one_chamber_mission_in_set(Session& session) {
  Console& console = session.console;
  CurrentValues& current = session.current;
  draw_beam_screen(console, mission_rows, {current.battle});
  const char key = console.read_choice("1234Ee");
  if (key == 'E' || key == 'e') return ScreenId::add_beam_one_chamber_mission;
  current.mission = key - '0';
  draw_rows(console, mission_warning, {current.battle, current.mission});
  const MissionTarget target = chamber_target(current.battle, current.mission);
  confirm_and_add_beams(console, {&target, 1});
  return ScreenId::add_beam_one_chamber_mission_in_set;
}

}  // namespace hw
