#include "missions/mission_file.hpp"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <span>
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
// from one examination and one read of the header and its flight groups.
struct Look {
  MissionProblem problem = MissionProblem::none;
  std::string reason;
  long long size = 0;
  std::vector<std::uint8_t> head;  // the file's first bytes, up to its last flight group
  PlayerGroup player;
  int craft_position = 0;  // the player's craft byte, when there is no problem
  bool examined = false;   // a failure to read came after the examination
};

MissionProblem problem_of(PlayerGroup::Finding finding) {
  switch (finding) {
    case PlayerGroup::found:
      return MissionProblem::none;
    case PlayerGroup::outside_groups:
      return MissionProblem::outside_groups;
    case PlayerGroup::groups_cut_short:
      return MissionProblem::groups_cut_short;
    case PlayerGroup::no_player:
      return MissionProblem::not_player;
    case PlayerGroup::several_players:
      return MissionProblem::several_players;
  }
  return MissionProblem::not_player;
}

// Reads the head: the game's own files fit one read; a file of more groups takes a second.
Status read_head(FileSystem& files, const OpenFile& file, Look& look, int craft_position) {
  const long long first = std::min(look.size, std::max(inspected_length(craft_position),
                                                       length_for_groups(groups_read_at_once)));
  look.head.resize(static_cast<std::size_t>(first));
  if (Status read = files.read_at(file, 0, look.head); !read.ok()) return read;
  if (look.head[0] != 0xFF || look.head[1] != 0xFF) return Status::done();
  const long long wanted = std::min(look.size, length_for_groups(flight_groups_in(look.head)));
  if (wanted <= first) return Status::done();
  look.head.resize(static_cast<std::size_t>(wanted));
  const std::span<std::uint8_t> rest(look.head.data() + first,
                                     static_cast<std::size_t>(wanted - first));
  return files.read_at(file, first, rest);
}

Look look_at(FileSystem& files, const OpenFile& file, int craft_position) {
  Look look;
  const Result<FileFacts> examined = files.examine(file);
  if (!examined.ok()) {
    look.problem = MissionProblem::cannot_read;
    look.reason = examined.refusal().reason;
    return look;
  }
  look.examined = true;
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
  if (const Status read = read_head(files, file, look, craft_position); !read.ok()) {
    look.problem = MissionProblem::cannot_read;
    look.reason = read.refusal().reason;
    return look;
  }
  if (look.head[0] != 0xFF || look.head[1] != 0xFF) {
    look.problem = MissionProblem::wrong_format;
    return look;
  }
  look.player = find_player_group(look.head, look.size, craft_position);
  look.problem = problem_of(look.player.finding);
  look.craft_position = look.player.craft_position;
  return look;
}

ShipSetting setting_in(const std::vector<std::uint8_t>& head, int craft_position) {
  const auto at = static_cast<std::size_t>(craft_position - 1);
  return {head[at], head[at + 4]};
}

MissionInspection inspection_of(const Look& look) {
  MissionInspection inspection;
  inspection.problem = look.problem;
  inspection.reason = look.reason;
  inspection.size = look.size;
  inspection.player = look.player;
  inspection.craft_position = look.craft_position;
  if (look.problem == MissionProblem::none) {
    inspection.setting = setting_in(look.head, look.craft_position);
  }
  return inspection;
}

// The look at a sound file; a file that is not sound fails in the words of inspect_mission.
Look sound_look(FileSystem& files, const OpenFile& file, int craft_position) {
  Look look = look_at(files, file, craft_position);
  if (look.problem == MissionProblem::cannot_read) fail(file.name(), "cannot read", look.reason);
  if (look.problem != MissionProblem::none) {
    fail(file.name(), "cannot write", problem_text(inspection_of(look), craft_position));
  }
  return look;
}

// Opens the file, refuses it unless it is sound, notes the change and writes the span from the
// craft byte to the beam byte back in one write, with `change` applied to it. A change that gives
// nothing leaves the file alone.
template <typename Change>
Replacement write_setting(FileSystem& files, std::string_view catalogue_name,
                          int catalogue_position, ChangeRecord& record, Change&& change) {
  OpenFile file = open_or_fail(files, catalogue_name, OpenFor::writing);
  const Look look = sound_look(files, file, catalogue_position);
  const std::vector<std::uint8_t>& head = look.head;
  const int craft_position = look.craft_position;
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

// A file that cannot be read fails as every read of it does: it cannot be examined or read, is
// not a regular file, or is too short to hold the two bytes.
void fail_unreadable(const OpenFile& file, const Look& look, int craft_position) {
  if (look.problem == MissionProblem::cannot_read) {
    fail(file.name(), look.examined ? "cannot read the craft and beam bytes" : "cannot examine",
         look.reason);
  }
  if (look.problem == MissionProblem::not_regular) {
    fail(file.name(), "cannot read", "not a regular file");
  }
  const long long needed = craft_position + 4;
  if (look.size < needed) {
    fail(file.name(), "cannot read",
         "the file is " + std::to_string(look.size) + " bytes long, too short to hold byte " +
             std::to_string(needed));
  }
}

}  // namespace

ShipSetting read_ship_setting(FileSystem& files, std::string_view file_name, int craft_position) {
  OpenFile file = open_or_fail(files, file_name, OpenFor::reading);
  const Look look = look_at(files, file, craft_position);
  if (look.problem == MissionProblem::none) {
    close_or_fail(files, file);
    return setting_in(look.head, look.craft_position);
  }
  // Not sound: the bytes at the catalogue's position as they are; any write refuses the file.
  fail_unreadable(file, look, craft_position);
  std::array<std::uint8_t, setting_span> span{};
  if (const Status read = files.read_at(file, craft_position - 1, span); !read.ok()) {
    fail(file.name(), "cannot read the craft and beam bytes", read.refusal().reason);
  }
  close_or_fail(files, file);
  return {span.front(), span.back()};
}

ShipSetting read_setting_to_change(FileSystem& files, std::string_view file_name,
                                   int craft_position) {
  OpenFile file = open_or_fail(files, file_name, OpenFor::reading);
  const Look look = look_at(files, file, craft_position);
  if (look.problem != MissionProblem::none) {
    fail_unreadable(file, look, craft_position);
    fail(file.name(), "cannot write", problem_text(inspection_of(look), craft_position));
  }
  close_or_fail(files, file);
  return setting_in(look.head, look.craft_position);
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
  const Look look = look_at(files, file, craft_position);
  (void)files.close(file);  // opened read-only: a failing close loses nothing
  result = inspection_of(look);
  result.found_name = file.name();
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
    case MissionProblem::outside_groups:
    case MissionProblem::groups_cut_short:
    case MissionProblem::not_player:
    case MissionProblem::several_players:
      return player_group_problem(found.player, craft_position, found.size);
  }
  return "unknown problem";
}

}  // namespace hw
