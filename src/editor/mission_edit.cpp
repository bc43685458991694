#include "editor/mission_edit.hpp"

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

// What the file holds now, in the words of a default setting; a value that names no craft
// leaves its piece out, and one that names no beam ends the line with "tractor beam.".
void print_current_setting(Console& console, ShipSetting now) {
  if (const CraftWords* words = words_for(now.craft)) console.print_text(words->with.view());
  if (now.beam >= beam_names.size()) {
    console.print_line("tractor beam.");
    return;
  }
  console.print_text(" ");
  console.print_text(beam_names.at(now.beam));
  console.print_line(".");
}

// The mission's default setting, then the one its file holds now.
void show_settings(Session& session) {
  Console& console = session.console;
  const CurrentValues& current = session.current;
  draw_rows(console, default_rows, {current.battle, current.mission});
  console.print_line(default_setting_text(current.battle, current.mission));

  const MissionTarget target = campaign_target(current.battle, current.mission);
  // Read before anything is asked: a file no write would take ends the screen here.
  const ShipSetting now =
      read_setting_to_change(session.files, current.file_name, target.craft_position);
  draw_rows(console, current_rows, {current.battle, current.mission});
  print_current_setting(console, now);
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
