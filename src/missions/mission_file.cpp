#include "missions/mission_file.hpp"

#include <array>
#include <cstring>
#include <system_error>
#include <vector>

#include "missions/file_test_hooks.hpp"
#include "missions/platform_files.hpp"

namespace hw {
namespace {

using platform::OpenFile;
using platform::SystemError;
using test_hooks::FileStep;

// The bytes from the craft byte to the beam byte: the one span a write changes.
constexpr int setting_span = 5;

[[noreturn]] void fail(const std::string& name, std::string_view action, std::string_view reason,
                       bool missing = false) {
  throw MissionFileError(name + ": " + std::string(action) + ": " + std::string(reason), missing);
}

// The hook's errno as the system's words, for tests of faults; none outside tests.
std::optional<SystemError> hook_at(FileStep step, std::string_view name) {
  if (const int error = test_hooks::hooked(step, name)) {
    return SystemError{std::generic_category().message(error), error == ENOENT};
  }
  return std::nullopt;
}

OpenFile open_or_fail(std::string_view catalogue_name, platform::OpenFor mode, std::string& found) {
  const std::string_view action =
      mode == platform::OpenFor::writing ? "cannot open for writing" : "cannot open for reading";
  OpenFile file;
  std::optional<SystemError> error = platform::open_mission(catalogue_name, mode, file, found);
  if (!error) error = hook_at(FileStep::open, found);
  if (error) fail(found, action, error->reason, error->missing);
  return file;
}

void close_or_fail(OpenFile& file, const std::string& name) {
  std::optional<SystemError> error = hook_at(FileStep::close, name);
  const std::optional<SystemError> closing = file.close();
  if (!error) error = closing;
  if (error) fail(name, "cannot close", error->reason);
}

// What a look at an open mission file finds: everything the soundness of a write depends on,
// from one examination and one read of the bytes up to the player-craft byte.
struct Look {
  MissionProblem problem = MissionProblem::none;
  std::string reason;
  long long size = 0;
  std::vector<std::uint8_t> head;  // the file's first inspected_length bytes
};

Look look_at(const OpenFile& file, const std::string& name, int craft_position) {
  Look look;
  platform::FileFacts facts;
  if (std::optional<SystemError> error = file.examine(facts)) {
    look.problem = MissionProblem::cannot_read;
    look.reason = error->reason;
    return look;
  }
  if (!facts.regular) {
    look.problem = MissionProblem::not_regular;
    return look;
  }
  look.size = facts.size;
  if (look.size < inspected_length(craft_position)) {
    look.problem = MissionProblem::too_short;
    return look;
  }
  look.head.resize(static_cast<std::size_t>(inspected_length(craft_position)));
  std::optional<SystemError> error = hook_at(FileStep::read, name);
  if (!error) error = file.read_at(0, look.head);
  if (error) {
    look.problem = MissionProblem::cannot_read;
    look.reason = error->reason;
    return look;
  }
  if (look.head[0] != 0xFF || look.head[1] != 0xFF) {
    look.problem = MissionProblem::wrong_format;
  } else if (look.head[static_cast<std::size_t>(craft_position + player_craft_distance - 1)] == 0) {
    look.problem = MissionProblem::not_player;
  }
  return look;
}

ShipSetting setting_in(const Look& look, int craft_position) {
  const auto at = static_cast<std::size_t>(craft_position - 1);
  return {look.head[at], look.head[at + 4]};
}

// Opens the file, refuses it unless it is sound, notes the change and writes the span from the
// craft byte to the beam byte back in one write, with `change` applied to it. A change that gives
// nothing leaves the file alone; the setting found is then returned.
template <typename Change>
std::optional<ShipSetting> write_setting(std::string_view catalogue_name, int craft_position,
                                         ChangeRecord& record, Change&& change) {
  std::string name;
  OpenFile file = open_or_fail(catalogue_name, platform::OpenFor::writing, name);
  const Look look = look_at(file, name, craft_position);
  if (look.problem == MissionProblem::cannot_read) fail(name, "cannot read", look.reason);
  if (look.problem != MissionProblem::none) {
    MissionInspection inspection;
    inspection.problem = look.problem;
    inspection.reason = look.reason;
    inspection.size = look.size;
    fail(name, "cannot write", problem_text(inspection, craft_position));
  }
  const ShipSetting before = setting_in(look, craft_position);
  const std::optional<ShipSetting> changed = change(before);
  if (!changed) {
    close_or_fail(file, name);
    return before;
  }
  const ShipSetting after = *changed;

  std::array<std::uint8_t, setting_span> span{};
  std::memcpy(span.data(), &look.head[static_cast<std::size_t>(craft_position - 1)], span.size());
  span.front() = after.craft;
  span.back() = after.beam;

  record.note(name, craft_position, before, after);
  std::optional<SystemError> error = hook_at(FileStep::write, name);
  if (!error) error = file.write_at(craft_position - 1, span);
  if (error) {
    fail(name,
         before.craft == after.craft ? "cannot write the beam byte"
                                     : "cannot write the craft and beam bytes",
         error->reason);
  }
  close_or_fail(file, name);
  return std::nullopt;
}

}  // namespace

ShipSetting read_ship_setting(std::string_view file_name, int craft_position) {
  std::string name;
  OpenFile file = open_or_fail(file_name, platform::OpenFor::reading, name);
  platform::FileFacts facts;
  if (std::optional<SystemError> error = file.examine(facts)) {
    fail(name, "cannot examine", error->reason);
  }
  if (!facts.regular) fail(name, "cannot read", "not a regular file");
  const long long needed = craft_position + 4;
  if (facts.size < needed) {
    fail(name, "cannot read",
         "the file is " + std::to_string(facts.size) + " bytes long, too short to hold byte " +
             std::to_string(needed));
  }
  std::array<std::uint8_t, setting_span> span{};
  std::optional<SystemError> error = hook_at(FileStep::read, name);
  if (!error) error = file.read_at(craft_position - 1, span);
  if (error) fail(name, "cannot read the craft and beam bytes", error->reason);
  close_or_fail(file, name);
  return {span.front(), span.back()};
}

void write_ship_setting(std::string_view file_name, int craft_position, CraftCode craft,
                        BeamFlag beam, ChangeRecord& record) {
  write_setting(file_name, craft_position, record, [&](ShipSetting) {
    return std::optional<ShipSetting>{{craft, beam}};
  });
}

void write_beam_flag(std::string_view file_name, int craft_position, BeamFlag beam,
                     ChangeRecord& record) {
  write_setting(file_name, craft_position, record, [&](ShipSetting before) {
    return std::optional<ShipSetting>{{before.craft, beam}};
  });
}

std::optional<ShipSetting> replace_ship_setting(std::string_view file_name, int craft_position,
                                                ShipSetting expected, ShipSetting wanted,
                                                ChangeRecord& record) {
  return write_setting(file_name, craft_position, record, [&](ShipSetting found) {
    return found == expected ? std::optional<ShipSetting>{wanted} : std::nullopt;
  });
}

MissionInspection inspect_mission(std::string_view file_name, int craft_position) {
  MissionInspection result;
  OpenFile file;
  if (std::optional<SystemError> error =
          platform::open_mission(file_name, platform::OpenFor::reading, file, result.found_name)) {
    result.problem = error->missing ? MissionProblem::missing : MissionProblem::cannot_open;
    if (!error->missing) result.reason = error->reason;
    return result;
  }
  const Look look = look_at(file, result.found_name, craft_position);
  file.close();  // opened read-only: a failing close loses nothing
  result.problem = look.problem;
  result.reason = look.reason;
  result.size = look.size;
  if (!look.head.empty()) result.setting = setting_in(look, craft_position);
  if (result.problem == MissionProblem::none) {
    if (std::optional<std::string> why = platform::why_not_writable(result.found_name)) {
      result.not_writable = *why;
    }
  }
  return result;
}

std::string problem_text(const MissionInspection& found, int craft_position) {
  switch (found.problem) {
    case MissionProblem::none:
      return {};
    case MissionProblem::missing:
      return "file missing";
    case MissionProblem::cannot_open:
      return "cannot open it: " + found.reason;
    case MissionProblem::cannot_read:
      return "cannot read it: " + found.reason;
    case MissionProblem::not_regular:
      return "not a regular file";
    case MissionProblem::too_short:
      return "too short: " + std::to_string(found.size) + " bytes, needs at least " +
             std::to_string(inspected_length(craft_position));
    case MissionProblem::wrong_format:
      return "not this game's format (it does not start with FF FF)";
    case MissionProblem::not_player:
      return "the flight group at byte " + std::to_string(craft_position) + " is not the player's";
  }
  return "unknown problem";
}

}  // namespace hw
