// The plan of a command that writes: which files get which setting, decided from the command's
// words and the folder's edition before any file is looked at.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "missions/catalogue.hpp"
#include "missions/record_lines.hpp"
#include "missions/ship_setting.hpp"
#include "program/write_words.hpp"

namespace hw {

// What one file gets: a craft, a beam, or both; what is not given stays as the file has it.
struct PlannedFile {
  MissionTarget target;
  std::optional<CraftCode> craft;
  std::optional<BeamFlag> beam;
  bool to_default = false;  // restore-defaults: the setting the game ships the mission with
};

struct CommandPlan {
  WriteCommand command = WriteCommand::set;
  RunKind kind = RunKind::edit;  // what the record says the run was
  std::vector<PlannedFile> files;
  std::optional<std::uint64_t> seed;  // of a randomize: the seed drawn from
  bool seed_given = false;            // --seed; else the run's seed is printed
};

struct PlanError {
  std::string message;
  friend bool operator==(const PlanError&, const PlanError&) = default;
};

// The plan for `edition`. A randomize draws from `request.seed`, else from `fresh_seed`, in the
// order the files are written: the same seed gives the same craft in every folder of the edition.
std::variant<CommandPlan, PlanError> plan_command(const CommandRequest& request, Edition edition,
                                                  std::uint64_t fresh_seed);

// The setting a file that holds `found` gets.
ShipSetting planned_setting(const PlannedFile& file, ShipSetting found);

}  // namespace hw
