// The road every tractor-beam screen shares: a title, a number key, the warning, the confirmation
// and the beam written into each target. The screens differ only in the data of a BeamScreen.
#pragma once

#include <span>

#include "shell/menu.hpp"
#include "shell/scope.hpp"
#include "shell/screen_id.hpp"
#include "shell/screen_rows.hpp"
#include "shell/session.hpp"

namespace hw {

// What tells one tractor-beam screen from another.
struct BeamScreen {
  ScreenId next;  // after the writes and after a refused confirmation
  // Drawn in yellow on a cleared screen, the current battle (or set) inserted, and as text the
  // largest number `number` takes in the folder's edition. Empty on a screen that goes on below
  // the menu.
  std::span<const Row> title = {};
  // The number key that chooses the battle, set or mission written; none on a screen that
  // writes a fixed scope.
  NumberKey number = NumberKey::none;
  ScreenId on_abort = ScreenId::end;  // where "E" at the number leads; nothing is written
  // The warning, in blinking light red. Inserts: the current battle (or set) and mission.
  std::span<const Row> warning;
  Scope scope;  // the files written
  // Anything shown between the title and the number key; may be null.
  void (*details)(Session& session) = nullptr;
};

// Runs one tractor-beam screen from its title to the screen that comes next.
ScreenId show(Session& session, const BeamScreen& screen);

}  // namespace hw
