#include "missions/mission_file.hpp"

#include <array>
#include <cstring>
#include <optional>
#include <vector>

namespace hw {
namespace {

// The bytes from the craft byte to the beam byte: the one span a write changes.
constexpr int setting_span = 5;

[[noreturn]] void fail(const std::string& name, std::string action, const SystemError& error) {
  throw MissionFileError(FailedFile::mission, name, std::move(action), error.reason, error.missing);
}

[[noreturn]] void fail(const std::string& name, std::string action, std::string reason) {
  throw MissionFileError(FailedFile::mission, name, std::move(action), std::move(reason));
}

OpenFile open_or_fail(FileSystem& files, std::string_view catalogue_name, OpenFor mode) {
  Result<OpenFile, OpenRefusal> opened = files.open_mission(catalogue_name, mode);
  if (!opened.ok()) {
    fail(opened.refusal().name,
         mode == OpenFor::writing ? "cannot open for writing" : "cannot open for reading",
         opened.refusal().error);
  }
  return std::move(opened.value());
}

void close_or_fail(FileSystem& files, OpenFile& file) {
  // The name stays with the file once it is closed.
  if (const Status closed = files.close(file); !closed.ok()) {
    fail(file.name(), "cannot close", closed.refusal());
  }
}

// What a look at an open mission file finds: everything the soundness of a write depends on,
// from one examination and one read of the bytes up to the player-craft byte.
struct Look {
  MissionProblem problem = MissionProblem::none;
  std::string reason;
  long long size = 0;
  std::vector<std::uint8_t> head;  // the file's first inspected_length bytes
};

Look look_at(FileSystem& files, const OpenFile& file, int craft_position) {
  Look look;
  const Result<FileFacts> examined = files.examine(file);
  if (!examined.ok()) {
    look.problem = MissionProblem::cannot_read;
    look.reason = examined.refusal().reason;
    return look;
  }
  const FileFacts& facts = examined.value();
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
  if (const Status read = files.read_at(file, 0, look.head); !read.ok()) {
    look.problem = MissionProblem::cannot_read;
    look.reason = read.refusal().reason;
    return look;
  }
  if (look.head[0] != 0xFF || look.head[1] != 0xFF) {
    look.problem = MissionProblem::wrong_format;
  } else if (look.head[static_cast<std::size_t>(craft_position + player_craft_distance - 1)] == 0) {
    look.problem = MissionProblem::not_player;
  }
  return look;
}

ShipSetting setting_in(const std::vector<std::uint8_t>& head, int craft_position) {
  const auto at = static_cast<std::size_t>(craft_position - 1);
  return {head[at], head[at + 4]};
}

// The look at a sound file; a file that is not sound fails in the words of inspect_mission.
Look sound_look(FileSystem& files, const OpenFile& file, int craft_position) {
  Look look = look_at(files, file, craft_position);
  if (look.problem == MissionProblem::cannot_read) fail(file.name(), "cannot read", look.reason);
  if (look.problem != MissionProblem::none) {
    MissionInspection inspection;
    inspection.problem = look.problem;
    inspection.reason = look.reason;
    inspection.size = look.size;
    fail(file.name(), "cannot write", problem_text(inspection, craft_position));
  }
  return look;
}

// Opens the file, refuses it unless it is sound, notes the change and writes the span from the
// craft byte to the beam byte back in one write, with `change` applied to it. A change that gives
// nothing leaves the file alone.
template <typename Change>
Replacement write_setting(FileSystem& files, std::string_view catalogue_name, int craft_position,
                          ChangeRecord& record, Change&& change) {
  OpenFile file = open_or_fail(files, catalogue_name, OpenFor::writing);
  const std::vector<std::uint8_t> head = sound_look(files, file, craft_position).head;
  const ShipSetting before = setting_in(head, craft_position);
  const std::optional<ShipSetting> changed = change(before);
  if (!changed) {
    close_or_fail(files, file);
    return {Replacement::left_alone, before};
  }
  const ShipSetting after = *changed;

  std::array<std::uint8_t, setting_span> span{};
  std::memcpy(span.data(), &head[static_cast<std::size_t>(craft_position - 1)], span.size());
  span.front() = after.craft;
  span.back() = after.beam;

  record.note(file.name(), craft_position, before, after);
  if (const Status written = files.write_at(file, craft_position - 1, span); !written.ok()) {
    fail(file.name(),
         before.craft == after.craft ? "cannot write the beam byte"
                                     : "cannot write the craft and beam bytes",
         written.refusal().reason);
  }
  close_or_fail(files, file);
  return {Replacement::written, before};
}

}  // namespace

ShipSetting read_ship_setting(FileSystem& files, std::string_view file_name, int craft_position) {
  OpenFile file = open_or_fail(files, file_name, OpenFor::reading);
  const Result<FileFacts> examined = files.examine(file);
  if (!examined.ok()) fail(file.name(), "cannot examine", examined.refusal());
  const FileFacts& facts = examined.value();
  if (!facts.regular) fail(file.name(), "cannot read", "not a regular file");
  const long long needed = craft_position + 4;
  if (facts.size < needed) {
    fail(file.name(), "cannot read",
         "the file is " + std::to_string(facts.size) + " bytes long, too short to hold byte " +
             std::to_string(needed));
  }
  std::array<std::uint8_t, setting_span> span{};
  if (const Status read = files.read_at(file, craft_position - 1, span); !read.ok()) {
    fail(file.name(), "cannot read the craft and beam bytes", read.refusal().reason);
  }
  close_or_fail(files, file);
  return {span.front(), span.back()};
}

void write_ship_setting(FileSystem& files, std::string_view file_name, int craft_position,
                        CraftCode craft, BeamFlag beam, ChangeRecord& record) {
  write_setting(files, file_name, craft_position, record, [&](ShipSetting) {
    return std::optional<ShipSetting>{{craft, beam}};
  });
}

void write_beam_flag(FileSystem& files, std::string_view file_name, int craft_position,
                     BeamFlag beam, ChangeRecord& record) {
  write_setting(files, file_name, craft_position, record, [&](ShipSetting before) {
    return std::optional<ShipSetting>{{before.craft, beam}};
  });
}

Replacement replace_ship_setting(FileSystem& files, std::string_view file_name, int craft_position,
                                 ShipSetting expected, ShipSetting wanted, ChangeRecord& record) {
  return write_setting(files, file_name, craft_position, record, [&](ShipSetting found) {
    return found == expected ? std::optional<ShipSetting>{wanted} : std::nullopt;
  });
}

MissionInspection inspect_mission(FileSystem& files, std::string_view file_name,
                                  int craft_position) {
  MissionInspection result;
  Result<OpenFile, OpenRefusal> opened = files.open_mission(file_name, OpenFor::reading);
  if (!opened.ok()) {
    const OpenRefusal& refusal = opened.refusal();
    result.found_name = refusal.name;
    result.problem = refusal.error.missing ? MissionProblem::missing : MissionProblem::cannot_open;
    if (!refusal.error.missing) result.reason = refusal.error.reason;
    return result;
  }
  OpenFile& file = opened.value();
  result.found_name = file.name();
  const Look look = look_at(files, file, craft_position);
  (void)files.close(file);  // opened read-only: a failing close loses nothing
  result.problem = look.problem;
  result.reason = look.reason;
  result.size = look.size;
  if (!look.head.empty()) result.setting = setting_in(look.head, craft_position);
  if (result.problem == MissionProblem::none) {
    if (std::optional<std::string> why = files.why_not_writable(result.found_name)) {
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
