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

// The one place the file a screen for one mission works on is decided: the scope's file becomes
// the current file name, which its warning names and the mission screen reads. A scope of
// several files, or a mission the battle does not have, leaves the current file name as it was.
void keep_mission_file(Scope scope, CurrentValues& current);

}  // namespace hw
