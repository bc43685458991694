#include <optional>
#include <string_view>

#include "randomizing/randomize.hpp"
#include "shell/screen_rows.hpp"
#include "shell/shared_rows.hpp"

namespace hw {
namespace {

// No blank line before this screen's prompt.
constexpr Row one_battle_rows[] = {
    {colour::yellow, "Randomizing all missions in one battle menu:"},
    {colour::yellow, "---------------------------------------------"},
    {colour::white, "#) Enter battle number to randomize. (1-7)"},
    {colour::white, "E) Abort"},
    {colour::yellow, "Enter battle:"},
};

constexpr Row one_mission_battle_rows[] = {
    {colour::yellow, "Randomizing one mission in one battle menu:"},
    {colour::yellow, "--------------------------------------------"},
    {colour::white, "#) Enter battle number to randomize. (1-7)"},
    {colour::white, "E) Abort"},
    {colour::yellow, ""},
    {colour::yellow, "Select battle:"},
};

constexpr Row one_mission_rows[] = {
    {colour::yellow, "Randomizing one mission in battle", LineEnd::stays},
    {colour::yellow, "", LineEnd::stays, Insert::first_number},
    {colour::yellow, "menu:"},
    {colour::yellow, "------------------------------------------"},
    {colour::white, "#) Enter mission number to randomize in battle", LineEnd::stays},
    {colour::white, "", LineEnd::new_line, Insert::first_number},
    {colour::white, "E) Abort"},
    {colour::yellow, ""},
    {colour::yellow, "Select mission:"},
};

constexpr std::string_view battle_keys = "1234567Ee";

}  // namespace

ScreenId randomize_one_battle(Session& session) {
  Console& console = session.console;
  CurrentValues& current = session.current;
  draw_screen(console, one_battle_rows);
  const char key = console.read_choice(battle_keys);
  if (key == 'E' || key == 'e') return ScreenId::randomize_menu;
  current.battle = key - '0';

  const RandomizeAnswers answers = randomize_questions(console);
  draw_rows(console, battle_warning_rows, {current.battle});
  if (!confirm_and_randomize(session, answers, battle_targets(current.battle))) {
    return ScreenId::randomize_menu;
  }
  return ScreenId::randomize_one_battle;
}

ScreenId randomize_one_mission(Session& session) {
  Console& console = session.console;
  draw_screen(console, one_mission_battle_rows);
  const char key = console.read_choice(battle_keys);
  if (key == 'E' || key == 'e') return ScreenId::randomize_menu;
  session.current.battle = key - '0';
  return ScreenId::randomize_one_mission_in_battle;
}

ScreenId randomize_one_mission_in_battle(Session& session) {
  Console& console = session.console;
  CurrentValues& current = session.current;
  draw_screen(console, one_mission_rows, {current.battle});
  // Every mission number is taken, also one the battle does not have.
  const char key = console.read_choice("123456Ee");
  if (key == 'E' || key == 'e') return ScreenId::randomize_one_mission;
  current.mission = key - '0';

  const RandomizeAnswers answers = randomize_questions(console);
  // The warning names the battle only.
  draw_rows(console, battle_warning_rows, {current.battle});
  if (!campaign_file_name(current.battle, current.mission)) {
    // A mission the battle does not have: whatever the answer, back to this screen with
    // nothing drawn or written.
    console.confirm_change();
  } else {
    const MissionTarget target = campaign_target(current.battle, current.mission);
    confirm_and_randomize(session, answers, {&target, 1});
  }
  return ScreenId::randomize_one_mission_in_battle;
}

}  // namespace hw
