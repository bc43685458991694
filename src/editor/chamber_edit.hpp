// The Combat Chamber's ship edits: one mission, one set, or every set. On these screens the
// current battle holds the set.
#pragma once

#include "editor/ship_edit.hpp"

namespace hw {

// One Combat Chamber mission: its file read first, then a new craft and beam.
extern const ShipEditScreen chamber_mission_edit;
// One craft and beam for the four missions of the current set.
extern const ShipEditScreen chamber_set_edit_all;
// One craft and beam for all Combat Chamber missions.
extern const ShipEditScreen chamber_edit_all;

}  // namespace hw
