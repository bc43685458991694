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

ShipSetting draw_ship_setting(RandomSource& random, Edition edition, bool allow_beam_on_fighter) {
  // Both draws every time, so the generator advances by two per mission whatever the answers.
  const int ship_draw = draw_whole_number(random, craft_choices_in(edition));
  const int beam_draw = draw_whole_number(random, 2);
  ShipSetting setting{craft_for_choice(ship_draw), static_cast<BeamFlag>(beam_draw - 1)};
  // Not drawn again: a TIE Fighter still comes as often as any other craft, only without its beam.
  if (!allow_beam_on_fighter && setting.craft == tie_fighter) setting.beam = 0;
  return setting;
}

ShipSetting random_ship_setting(Session& session, const RandomizeAnswers& answers, int number,
                                int mission) {
  const ShipSetting setting =
      draw_ship_setting(session.random, session.current.edition, answers.allow_beam_on_fighter);
  if (answers.notify) print_report_line(session.console, number, mission, setting);
  return setting;
}

}  // namespace hw
