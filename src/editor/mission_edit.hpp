// The ship edit of one campaign mission.
#pragma once

#include "editor/ship_edit.hpp"

namespace hw {

// One campaign mission: its default and current craft, then a new craft and beam.
extern const ShipEditScreen mission_edit;

}  // namespace hw
