// The road every ship edit shares, single or batch, campaign or Combat Chamber: the title, the
// ship list, the tractor-beam question, the warning, the confirmation and the writes. The screens
// differ only in the data of a ShipEditScreen.
#pragma once

#include <span>
#include <string_view>

#include "shell/scope.hpp"
#include "shell/screen_id.hpp"
#include "shell/screen_rows.hpp"
#include "shell/session.hpp"

namespace hw {

// What tells one ship edit screen from another.
struct ShipEditScreen {
  ScreenId self;      // shown again after a refused confirmation and after the writes
  ScreenId on_abort;  // where "E" at the ship list leads; nothing is written
  // Drawn in yellow on a cleared screen. Inserts: the current battle (or set), the current
  // mission and, when `title_names_set`, the title of the current set.
  std::span<const Row> title;
  bool title_names_set = false;
  // "Select New Ship:" on the campaign screens for one mission and one battle, "Select new ship:"
  // on the others.
  std::string_view prompt;
  // The warning's first line, in blinking light red. Inserts: the current battle and the current
  // file name.
  std::span<const Row> warning;
  // The files written. A screen for one mission names its file: the current file name becomes
  // that mission's (keep_mission_file).
  Scope scope;
  // Anything shown between the title and the ship list; may be null.
  void (*details)(Session& session) = nullptr;
};

// Runs one ship edit screen from its title to the screen that comes next.
ScreenId show(Session& session, const ShipEditScreen& screen);

// The ship list, an empty line and `prompt`; then a craft's menu key and the tractor-beam
// answer set the new craft and beam. False when "E" or "e" was pressed at the ship list.
bool choose_ship_setting(Session& session, std::string_view prompt);

// "New Ship type will be a TIE Bomber with a tractor beam!" in the current colour.
void print_new_setting_line(Console& console, CraftCode craft, BeamFlag beam);

}  // namespace hw
