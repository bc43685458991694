/*
 * Turns a scope and the current values into the mission files a change covers, and for the two
 * single-mission scopes copies that file's name back into the current values. The edition matters
 * only to the two whole-family scopes; the others go by number.
 */
#include "shell/scope.hpp"

#include <stdexcept>

namespace hw {

std::vector<MissionTarget> scope_targets(Scope scope, const CurrentValues& current) {
  switch (scope) {
    case Scope::all_campaign:
      return all_campaign_targets(current.edition);
    case Scope::battle:
      return battle_targets(current.battle);
    case Scope::campaign_mission:
      // Checked first, so campaign_target is asked only for a mission that has a file.
      if (!campaign_file_name(current.battle, current.mission)) return {};
      return {campaign_target(current.battle, current.mission)};
    case Scope::all_chamber:
      return all_chamber_targets(current.edition);
    case Scope::set:
      return chamber_set_targets(current.battle);
    case Scope::chamber_mission:
      return {chamber_target(current.battle, current.mission)};
  }
  throw std::logic_error("no such scope");
}

void keep_mission_file(Scope scope, CurrentValues& current) {
  if (scope != Scope::campaign_mission && scope != Scope::chamber_mission) return;
  const std::vector<MissionTarget> targets = scope_targets(scope, current);
  if (!targets.empty()) current.file_name = targets.front().file_name;
}

}  // namespace hw
