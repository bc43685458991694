/*
 * Asks the two questions of a randomizing run and gives each target of a confirmed batch its
 * random craft and beam. The answers are taken once and handed by reference to each target's
 * write, so one run holds to one set of answers. The session's current values carry the mission
 * being worked on.
 */
#include "missions/mission_file.hpp"
#include "randomizing/randomize.hpp"
#include "shell/confirm_and_write.hpp"
#include "shell/screen_rows.hpp"

namespace hw {
namespace {

constexpr Row beam_question[] = {
    {colour::yellow, "Allow tractor beams on TIE Fighters? (Y/N):"},
};
constexpr Row notify_question[] = {
    {colour::yellow, "Notify user of the random choices made? (Y/N):"},
};

}  // namespace

RandomizeAnswers randomize_questions(Console& console) {
  RandomizeAnswers answers;
  draw_rows(console, beam_question);
  answers.allow_beam_on_fighter = console.ask_yes_no();
  draw_rows(console, notify_question);
  answers.notify = console.ask_yes_no();
  return answers;
}

void randomize_mission(Session& session, const RandomizeAnswers& answers,
                       const MissionTarget& target) {
  CurrentValues& current = session.current;
  // The current values move along with the batch, so when a write fails they still name the
  // mission it failed on.
  current.battle = target.number;
  current.mission = target.mission;
  current.file_name = target.file_name;
  // The report line comes first: if the write fails, the screen still says what was meant.
  const ShipSetting setting = random_ship_setting(session, answers, target.number, target.mission);
  write_ship_setting(session.files, current.file_name, target.craft_position, setting.craft,
                     setting.beam, session.record);
}

bool confirm_and_randomize(Session& session, const RandomizeAnswers& answers,
                           std::span<const MissionTarget> targets) {
  return confirm_and_write(
      session.console, session.record, targets,
      [&](const MissionTarget& target) { randomize_mission(session, answers, target); });
}

}  // namespace hw
