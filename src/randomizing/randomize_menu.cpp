#include "randomizing/randomize.hpp"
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

}  // namespace

ScreenId randomize_menu(Session& session) {
  Console& console = session.console;
  draw_screen(console, menu_rows);
  switch (console.read_choice("12346Ee")) {
    case '1':
      return ScreenId::randomize_all_battles;
    case '2':
      return ScreenId::randomize_one_battle;
    case '3':
      return ScreenId::randomize_one_mission;
    case '4':
      return ScreenId::randomize_all_chamber;
    case '6':
      return ScreenId::exit_screen;  // an old way out that the menu never listed
    default:
      return ScreenId::main_menu;
  }
}

ScreenId randomize_all_battles(Session& session) {
  Console& console = session.console;
  const RandomizeAnswers answers = randomize_questions(console);
  draw_rows(console, all_battles_warning_rows);
  confirm_and_randomize(session, answers, all_campaign_targets());
  return ScreenId::randomize_menu;
}

ScreenId randomize_all_chamber(Session& session) {
  Console& console = session.console;
  draw_screen(console, chamber_rows);
  const RandomizeAnswers answers = randomize_questions(console);
  draw_rows(console, chamber_warning_rows);
  confirm_and_randomize(session, answers, all_chamber_targets());
  return ScreenId::randomize_menu;
}

}  // namespace hw
