#include "randomizing/random_ship.hpp"

#include <cmath>

namespace hw {
namespace {

int draw_whole_number(RandomSource& random, int count) {
  return static_cast<int>(std::floor(random.draw() * count)) + 1;
}

void print_report_line(Console& console, int number, int mission, ShipSetting setting) {
  console.print_text("New ship for battle");
  console.print_number(number);
  console.print_text(", mission");
  console.print_number(mission);
  console.print_text("is a");
  console.print_text(craft_label(setting.craft));
  console.print_text("with");
  console.print_text(setting.beam == 1 ? " a " : " no ");
  console.print_line("tractor beam.");
}

}  // namespace

ShipSetting random_ship_setting(Session& session, const RandomizeAnswers& answers, int number,
                                int mission) {
  // Both draws every time, so the generator advances by two per mission whatever the answers.
  const int ship_draw =
      draw_whole_number(session.random, craft_choices_in(session.current.edition));
  const int beam_draw = draw_whole_number(session.random, 2);
  ShipSetting setting{craft_for_choice(ship_draw), static_cast<BeamFlag>(beam_draw - 1)};
  // Not drawn again: a TIE Fighter still comes as often as any other craft, only without its beam.
  if (!answers.allow_beam_on_fighter && setting.craft == tie_fighter) setting.beam = 0;
  if (answers.notify) print_report_line(session.console, number, mission, setting);
  return setting;
}

}  // namespace hw
