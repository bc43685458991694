// What a change writes: the scopes the screens offer, the current values saying which battle,
// set and mission.
#pragma once

#include <vector>

#include "missions/catalogue.hpp"
#include "shell/session.hpp"

namespace hw {

enum class Scope {
  all_campaign,
  battle,            // the current battle's missions
  campaign_mission,  // the current battle's current mission
  all_chamber,
  set,              // the current set's missions (the current battle holds the set)
  chamber_mission,  // the current set's current mission
};

// The scope's files in the order they are written. None for a campaign mission the current battle
// does not have.
std::vector<MissionTarget> scope_targets(Scope scope, const CurrentValues& current);

}  // namespace hw
