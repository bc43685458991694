// The road every ship edit shares, single or batch, campaign or Combat Chamber: the ship list,
// the tractor-beam question, the warning's second line and the writes.
#pragma once

#include <span>
#include <string_view>

#include "missions/catalogue.hpp"
#include "shell/session.hpp"

namespace hw {

// The ship list, an empty line and `prompt`; then a ship key ("1" to "6") and the tractor-beam
// answer set the new craft and beam. False when "E" or "e" was pressed at the ship list.
bool choose_ship_setting(Session& session, std::string_view prompt);

// "New Ship type will be a TIE Bomber with a tractor beam!" in the current colour.
void print_new_setting_line(Console& console, CraftCode craft, BeamFlag beam);

// Writes the new craft and beam into each target in turn, the current file name following along.
void write_new_setting(Session& session, std::span<const MissionTarget> targets);

// After the warning: the confirmation and, on yes, the writes and the space-bar wait.
// True when the files were written.
bool confirm_and_write(Session& session, std::span<const MissionTarget> targets);

}  // namespace hw
