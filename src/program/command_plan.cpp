/*
 * Turns a parsed write command into the list of files and what each is to get, without reading a
 * file. Targets are settled first, then the craft word, then the seed, and the first failure
 * returns its message in place of a plan. What a plan leaves empty is filled in by
 * planned_setting, once the file's present setting is known.
 */
#include "program/command_plan.hpp"

#include "program/craft_words.hpp"
#include "randomizing/random_ship.hpp"
#include "shell/random.hpp"

namespace hw {
namespace {

RunKind kind_of(WriteCommand command) {
  switch (command) {
    case WriteCommand::set:
      return RunKind::set;
    case WriteCommand::beam:
      return RunKind::beam;
    case WriteCommand::randomize:
      return RunKind::randomize;
    case WriteCommand::restore_defaults:
      return RunKind::restore;
  }
  return RunKind::edit;
}

std::vector<MissionTarget> every_mission(Edition edition) {
  std::vector<MissionTarget> targets = all_campaign_targets(edition);
  const std::vector<MissionTarget> chamber = all_chamber_targets(edition);
  targets.insert(targets.end(), chamber.begin(), chamber.end());
  return targets;
}

}  // namespace

std::variant<CommandPlan, PlanError> plan_command(const CommandRequest& request, Edition edition,
                                                  std::uint64_t fresh_seed) {
  CommandPlan plan{request.command, kind_of(request.command), {}, std::nullopt, false};
  std::vector<MissionTarget> targets;
  if (request.targets.empty()) {
    targets = every_mission(edition);
  } else {
    auto resolved = resolve_targets(request.targets, edition);
    if (const auto* error = std::get_if<TargetError>(&resolved)) return PlanError{error->message};
    targets = std::move(std::get<std::vector<MissionTarget>>(resolved));
  }
  std::optional<CraftCode> craft;
  if (request.command == WriteCommand::set) {
    const auto named = craft_named(request.craft, edition);
    if (const auto* error = std::get_if<CraftWordError>(&named)) return PlanError{error->message};
    craft = std::get<CraftCode>(named);
  }
  std::optional<SeededRandom> random;
  if (request.command == WriteCommand::randomize) {
    // The plan carries the seed even when it is the fresh one, so that it can be printed;
    // seed_given tells the two cases apart.
    plan.seed = request.seed.value_or(fresh_seed);
    plan.seed_given = request.seed.has_value();
    random.emplace(*plan.seed);
  }
  for (const MissionTarget& target : targets) {
    PlannedFile file{target, craft, request.beam,
                     request.command == WriteCommand::restore_defaults};
    if (random) {
      // The menus' rules: a beam drawn for every mission, never kept on a TIE Fighter.
      const ShipSetting drawn = draw_ship_setting(*random, edition, false);
      file.craft = drawn.craft;
      // The draw is made the same way whether or not beams are wanted, and the beam is dropped
      // afterwards. One seed therefore gives the same craft in both cases.
      file.beam = request.beams ? drawn.beam : no_beam;
    }
    plan.files.push_back(file);
  }
  return plan;
}

ShipSetting planned_setting(const PlannedFile& file, ShipSetting found) {
  if (file.to_default) return default_setting(file.target);
  // With a craft planned and no beam, the file gets the new craft and keeps the beam it was found
  // with.
  return {file.craft.value_or(found.craft), file.beam.value_or(found.beam)};
}

}  // namespace hw
