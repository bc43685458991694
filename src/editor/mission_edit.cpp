#include <string_view>

#include "editor/edit_ships_menu.hpp"
#include "editor/ship_edit.hpp"
#include "missions/catalogue.hpp"
#include "missions/mission_file.hpp"
#include "shell/screen_rows.hpp"
#include "shell/shared_rows.hpp"

namespace hw {
namespace {

constexpr Row title_rows[] = {
    {colour::yellow, "Edit Battle", LineEnd::stays},
    {colour::yellow, "", LineEnd::stays, Insert::first_number},
    {colour::yellow, ", Mission", LineEnd::stays},
    {colour::yellow, "", LineEnd::stays, Insert::second_number},
    {colour::yellow, "Menu:"},
    {colour::yellow, "-------------------------------"},
};

constexpr Row default_rows[] = {
    {colour::white, "Battle", LineEnd::stays},
    {colour::white, "", LineEnd::stays, Insert::first_number},
    {colour::white, ", Mission", LineEnd::stays},
    {colour::white, "", LineEnd::stays, Insert::second_number},
    {colour::white, "has a default ship setting of:"},
};

constexpr Row current_rows[] = {
    {colour::white, ""},
    {colour::white, "Battle", LineEnd::stays},
    {colour::white, "", LineEnd::stays, Insert::first_number},
    {colour::white, ", Mission", LineEnd::stays},
    {colour::white, "", LineEnd::stays, Insert::second_number},
    {colour::white, "currently has a ship setting of:"},
};

// What the file holds now, in the words of a default setting; a value that names no craft or
// beam leaves its piece out.
std::string_view current_craft_text(CraftCode craft) {
  switch (craft) {
    case tie_fighter:
      return "TIE Fighter with";
    case tie_interceptor:
      return "TIE Interceptor with";
    case tie_bomber:
      return "TIE Bomber with";
    case tie_advanced:
      return "TIE Advanced with";
    case tie_defender:
      return "TIE Defender with";
    case assault_gunboat:
      return "Assault Gunboat with";
    case missile_boat:
      return "Missile Boat with";
    default:
      return {};
  }
}

// The words after the craft, up to the full stop.
std::string_view beam_text(BeamFlag beam) {
  switch (beam) {
    case no_beam:
      return " no tractor beam.";
    case tractor_beam:
      return " a tractor beam.";
    case jamming_beam:
      return " a jamming beam.";
    case decoy_beam:
      return " a decoy beam.";
    default:
      return "tractor beam.";
  }
}

// The mission's default setting, then the one its file holds now.
void show_settings(Session& session) {
  Console& console = session.console;
  const CurrentValues& current = session.current;
  draw_rows(console, default_rows, {current.battle, current.mission});
  console.print_line(default_setting_text(current.battle, current.mission));

  const MissionTarget target = campaign_target(current.battle, current.mission);
  const ShipSetting now =
      read_ship_setting(session.files, current.file_name, target.craft_position);
  draw_rows(console, current_rows, {current.battle, current.mission});
  console.print_text(current_craft_text(now.craft));
  console.print_line(beam_text(now.beam));
  console.print_line();
}

}  // namespace

constexpr ShipEditScreen mission_edit{
    .self = ScreenId::mission_edit,
    .on_abort = ScreenId::battle_menu,
    .title = title_rows,
    .prompt = "Select New Ship:",
    .warning = file_warning_rows,
    .scope = Scope::campaign_mission,
    .details = show_settings,
};

}  // namespace hw
