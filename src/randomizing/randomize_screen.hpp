// The road every Randomize Ships screen shares: a title, a number key, the two questions, the
// warning, the confirmation and a random craft and beam for each target. The screens differ only
// in the data of a RandomizeScreen.
#pragma once

#include <span>

#include "shell/menu.hpp"
#include "shell/scope.hpp"
#include "shell/screen_id.hpp"
#include "shell/screen_rows.hpp"
#include "shell/session.hpp"

namespace hw {

// What tells one Randomize Ships screen from another.
struct RandomizeScreen {
  ScreenId next;        // after the writes
  ScreenId on_refusal;  // after a refused confirmation
  // Drawn in yellow on a cleared screen, the current battle inserted, and as text the largest
  // number `number` takes in the folder's edition. Empty on a screen that goes on below the menu.
  std::span<const Row> title = {};
  // The number key that chooses the battle or mission written; none on a screen that writes a
  // fixed scope.
  NumberKey number = NumberKey::none;
  ScreenId on_abort = ScreenId::end;  // where "E" at the number leads; nothing is written
  // The warning's line, in blinking light red. Inserts: the current battle.
  std::span<const Row> warning;
  // The files written. For a mission the battle does not have there are none: the confirmation
  // is asked all the same, and then nothing is drawn or written.
  Scope scope;
};

// Runs one Randomize Ships screen from its title to the screen that comes next.
ScreenId show(Session& session, const RandomizeScreen& screen);

}  // namespace hw
