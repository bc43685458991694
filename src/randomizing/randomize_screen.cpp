#include "randomizing/randomize_screen.hpp"

#include <vector>

#include "missions/mission_file.hpp"
#include "randomizing/random_ship.hpp"
#include "shell/confirm_and_write.hpp"
#include "shell/edition_rows.hpp"

namespace hw {
namespace {

constexpr Row beam_question[] = {
    {colour::yellow, "Allow tractor beams on TIE Fighters? (Y/N):"},
};
constexpr Row notify_question[] = {
    {colour::yellow, "Notify user of the random choices made? (Y/N):"},
};

// One draw, its report line when asked for, then the mission's two bytes.
void randomize_mission(Session& session, const RandomizeAnswers& answers,
                       const MissionTarget& target) {
  CurrentValues& current = session.current;
  current.battle = target.number;
  current.mission = target.mission;
  // The report line comes first: if the write fails, the screen still says what was meant.
  const ShipSetting setting = random_ship_setting(session, answers, target.number, target.mission);
  write_ship_setting(session.files, target.file_name, target.craft_position, setting.craft,
                     setting.beam, session.record);
}

// The two questions of every run, below whatever the screen shows.
RandomizeAnswers randomize_questions(Console& console) {
  RandomizeAnswers answers;
  draw_rows(console, beam_question);
  answers.allow_beam_on_fighter = console.ask_yes_no();
  draw_rows(console, notify_question);
  answers.notify = console.ask_yes_no();
  return answers;
}

}  // namespace

ScreenId show(Session& session, const RandomizeScreen& screen) {
  Console& console = session.console;
  CurrentValues& current = session.current;
  draw_edition_title(session, screen.title, screen.number);
  if (screen.number != NumberKey::none && !take_number(session, screen.number)) {
    return screen.on_abort;
  }
  const RandomizeAnswers answers = randomize_questions(console);
  draw_rows(console, screen.warning, {current.battle});
  const std::vector<MissionTarget> targets = scope_targets(screen.scope, current);
  if (targets.empty()) {
    console.confirm_change();
    return screen.next;
  }
  const bool written = confirm_and_write(
      session, targets,
      [&answers](Session& s, const MissionTarget& target) {
        randomize_mission(s, answers, target);
      },
      RunKind::randomize);
  return written ? screen.next : screen.on_refusal;
}

}  // namespace hw
