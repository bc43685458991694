#include "program/json_output.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "installs/install_labels.hpp"
#include "program/problem_codes.hpp"
#include "program/record_command_lines.hpp"
#include "program/run_stack.hpp"

namespace hw {
namespace {

using Json = nlohmann::json;

// `text` under `key`; when it is not UTF-8, its bytes in hexadecimal under "<key>_bytes" too.
void put_text(Json& object, const std::string& key, std::string_view text) {
  object[key] = std::string(text);
  try {
    (void)object[key].dump();
  } catch (const Json::type_error&) {
    constexpr char digits[] = "0123456789abcdef";
    std::string hex;
    for (const char c : text) {
      const auto byte = static_cast<unsigned char>(c);
      hex += digits[byte >> 4];
      hex += digits[byte & 15];
    }
    object[key + "_bytes"] = hex;
  }
}

// The document, bad bytes of strings as U+FFFD (their bytes are in "_bytes" fields).
std::string document(const Json& json) {
  return json.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

std::string_view beam_name(BeamFlag beam) {
  switch (beam) {
    case no_beam:
      return "none";
    case tractor_beam:
      return "tractor";
    case jamming_beam:
      return "jamming";
    case decoy_beam:
      return "decoy";
    default:
      return {};
  }
}

// {"craft": {"code", "name"}, "beam": {"code", "name"}}; a name is null for a code the game has
// no craft or beam for.
Json setting_json(ShipSetting setting) {
  Json craft{{"code", setting.craft}, {"name", nullptr}};
  if (!craft_label(setting.craft).empty()) craft["name"] = craft_name(setting.craft);
  Json beam{{"code", setting.beam}, {"name", nullptr}};
  if (!beam_name(setting.beam).empty()) beam["name"] = beam_name(setting.beam);
  return Json{{"craft", craft}, {"beam", beam}};
}

// "name", "file", "battle" or "set", "mission".
Json mission_json(const MissionTarget& target, std::string_view file) {
  Json json{{"name", mission_name(target)}};
  put_text(json, "file", file);
  json[target.family == Family::campaign ? "battle" : "set"] = target.number;
  json["mission"] = target.mission;
  return json;
}

Json problem_json(std::string_view code, std::string_view text) {
  if (code.empty()) return nullptr;
  Json problem{{"code", std::string(code)}};
  put_text(problem, "text", text);
  return problem;
}

std::string_view kind_name(RunKind kind) {
  switch (kind) {
    case RunKind::edit:
      return "edit";
    case RunKind::randomize:
      return "randomize";
    case RunKind::restore:
      return "restore defaults";
    case RunKind::undo:
      return "undo";
    case RunKind::redo:
      return "redo";
  }
  return {};
}

}  // namespace

std::string list_json(std::span<const ListedMission> missions, std::string_view folder) {
  Json json = Json::object();
  put_text(json, "folder", folder);
  const bool thirteen = missions.size() > campaign_missions_of(Edition::sixty_files).size() +
                                              chamber_missions_of(Edition::sixty_files).size();
  json["edition"] = thirteen ? "13-battle" : "1994";
  Json list = Json::array();
  std::size_t problems = 0;
  for (const ListedMission& listed : missions) {
    const MissionInspection& found = listed.inspection;
    Json mission = mission_json(listed.target, found.found_name);
    const std::string_view code = problem_code(listed);
    const bool readable = found.problem == MissionProblem::none;
    mission["now"] = readable ? setting_json(found.setting) : Json(nullptr);
    mission["craft_position"] = readable ? Json(found.craft_position) : Json(nullptr);
    mission["default"] = setting_json(default_setting(listed.target));
    mission["problem"] = problem_json(code, problem_text(listed));
    if (!found.names.empty()) mission["names"] = found.names;
    if (!code.empty()) ++problems;
    list.push_back(std::move(mission));
  }
  json["missions"] = std::move(list);
  json["problems"] = problems;
  return document(json);
}

CommandOutput history_json(const RecordSource& source, const std::string& folder) {
  CommandOutput output;
  RecordReading reading = read_record(source.text);
  output.warning = skipped_warning(reading.skipped, source.path);
  Json json = Json::object();
  put_text(json, "folder", folder);
  Json steps = Json::array();
  for (const HistoryRun& run : history_runs(changes_in(std::move(reading.changes), folder))) {
    Json step{{"step", run.run}, {"time", run.time}};
    Json kinds = Json::array();
    for (const RunKind kind : run.kinds) kinds.push_back(std::string(kind_name(kind)));
    step["kinds"] = std::move(kinds);
    step["of_time"] = run.of_time.empty() ? Json(nullptr) : Json(run.of_time);
    step["files"] = run.files.size();
    const bool alike = std::all_of(run.files.begin(), run.files.end(), [&](const FileChange& f) {
      return f.after == run.files.front().after;
    });
    step["setting"] =
        alike && !run.files.empty() ? setting_json(run.files.front().after) : Json(nullptr);
    steps.push_back(std::move(step));
  }
  json["steps"] = std::move(steps);
  json["skipped_lines"] = reading.skipped;
  output.text = document(json);
  return output;
}

std::string find_json(const installs::SearchResult& result) {
  Json json = Json::object();
  Json folders = Json::array();
  for (const installs::FoundFolder& found : result.folders) {
    Json folder = Json::object();
    put_text(folder, "path", found.path);
    folder["store"] = found.store == installs::Store::steam ? "steam"
                      : found.store == installs::Store::gog ? "gog"
                                                            : "retail_cd";
    folder["prefix"] = found.prefix == installs::Prefix::none   ? "none"
                       : found.prefix == installs::Prefix::wine ? "wine"
                                                                : "proton";
    folder["edition"] = found.edition == installs::Edition::floppy_1994 ? 1994
                        : found.edition == installs::Edition::cd_1995   ? 1995
                                                                        : 1998;
    folder["label"] = installs::label(found);
    folders.push_back(std::move(folder));
  }
  json["folders"] = std::move(folders);
  Json looked_in = Json::array();
  for (const std::string& place : result.looked_in) {
    Json entry = Json::object();
    put_text(entry, "place", place);
    looked_in.push_back(std::move(entry));
  }
  json["looked_in"] = std::move(looked_in);
  return document(json);
}

std::string command_json(const CommandReport& report, std::string_view folder,
                         std::string_view step) {
  const CommandPlan& plan = *report.plan;
  Json json{{"command", std::string(command_word(plan.command))}};
  put_text(json, "folder", folder);
  json["dry_run"] = report.dry_run;
  json["step"] = step.empty() || report.dry_run ? Json(nullptr) : Json(std::string(step));
  json["kind"] = std::string(kind_name(plan.kind));
  if (plan.seed) json["seed"] = *plan.seed;
  Json files = Json::array();
  std::size_t counts[3] = {0, 0, 0};
  constexpr const char* results[] = {"changed", "unchanged", "failed"};
  for (const FileOutcome& outcome : report.files) {
    ++counts[outcome.result];
    Json file = mission_json(outcome.target, outcome.file);
    file["result"] = results[outcome.result];
    file["before"] = outcome.looked ? setting_json(outcome.before) : Json(nullptr);
    file["after"] = outcome.looked ? setting_json(outcome.after) : Json(nullptr);
    file["problem"] = problem_json(outcome.problem_code, outcome.problem);
    files.push_back(std::move(file));
  }
  json["files"] = std::move(files);
  json["changed"] = counts[FileOutcome::changed];
  json["unchanged"] = counts[FileOutcome::unchanged];
  json["failed"] = counts[FileOutcome::failed];
  json["failure"] = Json(nullptr);
  if (!report.failure.empty()) put_text(json, "failure", report.failure);
  json["status"] = report.status;
  return document(json);
}

}  // namespace hw
