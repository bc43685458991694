/*
 * Builds one JSON document for each kind of output by walking its data once and writing the fields
 * in their final order. The writer adds commas and brackets just as it is called, so each begin
 * needs its end. setting_json writes a value and needs a key before it, while mission_fields and
 * problem_json write their own keys into an object already open. A value that is not known is
 * mostly written as null, so its field stays in place.
 */
#include "program/json_output.hpp"

#include <algorithm>
#include <charconv>

#include "installs/install_labels.hpp"
#include "program/json_writer.hpp"
#include "program/problem_codes.hpp"
#include "program/record_command_lines.hpp"
#include "program/run_stack.hpp"

namespace hw {
namespace {

// A code outside the four gives an empty name, which setting_json turns into null.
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
void setting_json(JsonWriter& json, ShipSetting setting) {
  // The explicit std::int64_t picks the signed overload of number; a plain int would suit the
  // signed and the unsigned one equally and not compile.
  json.begin_object().key("craft").begin_object().key("code").number(std::int64_t{setting.craft});
  json.key("name");
  // The empty label is what marks an unknown craft; its code is written either way, so a reader
  // can still tell which number the file holds.
  if (craft_label(setting.craft).empty()) {
    json.null();
  } else {
    json.string(craft_name(setting.craft));
  }
  json.end_object().key("beam").begin_object().key("code").number(std::int64_t{setting.beam});
  json.key("name");
  if (beam_name(setting.beam).empty()) {
    json.null();
  } else {
    json.string(beam_name(setting.beam));
  }
  json.end_object().end_object();
}

// "name", "file", "battle" or "set", "mission", inside an object begun by the caller.
void mission_fields(JsonWriter& json, const MissionTarget& target, std::string_view file) {
  json.key("name").string(mission_name(target));
  // text_field rather than string, so a file name that is not UTF-8 also gets its bytes, as
  // "file_bytes".
  json.text_field("file", file);
  json.key(target.family == Family::campaign ? "battle" : "set")
      .number(std::int64_t{target.number});
  json.key("mission").number(std::int64_t{target.mission});
}

// The code alone decides: with an empty one the problem is null, even if a text was passed.
void problem_json(JsonWriter& json, std::string_view code, std::string_view text) {
  json.key("problem");
  if (code.empty()) {
    json.null();
    return;
  }
  json.begin_object().key("code").string(code).text_field("text", text).end_object();
}

// std::size_t may be a different type from std::uint64_t even at the same width, and the call to
// number would then be ambiguous.
std::uint64_t count(std::size_t n) {
  return static_cast<std::uint64_t>(n);
}

void listed_json(JsonWriter& json, const ListedMission& listed) {
  const MissionInspection& found = listed.inspection;
  json.begin_object();
  mission_fields(json, listed.target, found.found_name);
  // Any problem makes both "now" and "craft_position" null; the default is still given, as it
  // comes from the target and not from the file.
  const bool readable = found.problem == MissionProblem::none;
  json.key("now");
  // setting_json returns nothing and the writer returns itself, so the cast gives both branches of
  // the conditional one type.
  readable ? setting_json(json, found.setting) : (void)json.null();
  json.key("craft_position");
  readable ? (void)json.number(std::int64_t{found.craft_position}) : (void)json.null();
  json.key("default");
  setting_json(json, default_setting(listed.target));
  problem_json(json, problem_code(listed), problem_text(listed));
  // Left out altogether when there are no names, unlike the fields above.
  if (!found.names.empty()) {
    json.key("names").begin_array();
    for (const std::string& name : found.names) json.string(name);
    json.end_array();
  }
  json.end_object();
}

// One step of --history: its number, what it was, and for an undo or a redo the step it names.
void step_json(JsonWriter& json, const StepStack& stack, const Step& step) {
  json.begin_object().key("step").number(count(step.number)).key("time").string(step.time);
  json.key("kind").string(run_kind_name(step.kind)).key("of");
  // Of several steps named, the last is taken. Null covers both a step that names no other and one
  // the stack does not find.
  const Step* of = step.of.empty() ? nullptr : stack.find(step.of.back());
  of == nullptr ? (void)json.null() : (void)json.number(count(of->number));
  json.key("files").number(count(step.files.size())).key("setting");
  // A step has one "setting" only if all its files ended with the same one: three files set alike
  // give it, and one that differs makes it null. With no files all_of is true without calling the
  // lambda, so the test for empty below must stay, or front() would be read from an empty list.
  const bool alike = std::all_of(step.files.begin(), step.files.end(), [&](const FileChange& f) {
    return f.after == step.files.front().after;
  });
  alike && !step.files.empty() ? setting_json(json, step.files.front().after) : (void)json.null();
  json.key("taken_back").boolean(step.taken_back).key("finished").boolean(step.finished);
  json.end_object();
}

}  // namespace

std::string list_json(std::span<const ListedMission> missions, std::string_view folder) {
  JsonWriter json;
  json.begin_object().text_field("folder", folder);
  // The edition is told by the count alone: more missions than the smaller edition's campaign and
  // chamber hold together means the larger one. The caller must therefore pass the full list, as a
  // shortened one could be taken for "1994".
  const bool thirteen = missions.size() > campaign_missions_of(Edition::sixty_files).size() +
                                              chamber_missions_of(Edition::sixty_files).size();
  json.key("edition").string(thirteen ? "13-battle" : "1994");
  json.key("missions").begin_array();
  std::size_t problems = 0;
  for (const ListedMission& listed : missions) {
    listed_json(json, listed);
    // The same test that makes "problem" null, so the total agrees with the entries that carry
    // one.
    if (!problem_code(listed).empty()) ++problems;
  }
  json.end_array().key("problems").number(count(problems)).end_object();
  return json.finish();
}

CommandOutput history_json(const RecordSource& source, const std::string& folder) {
  CommandOutput output;
  RecordReading reading = read_record(source.text);
  // Skipped lines are told twice, as a warning beside the document and as "skipped_lines" within
  // it.
  output.warning = skipped_warning(reading.skipped, source.path);
  JsonWriter json;
  json.begin_object().text_field("folder", folder).key("steps").begin_array();
  const StepStack stack = step_stack(reading.lines, folder);
  // Walked from the back, because the stack keeps the oldest step first.
  for (auto step = stack.steps.rbegin(); step != stack.steps.rend(); ++step) {
    step_json(json, stack, *step);
  }
  json.end_array().key("skipped_lines").number(count(reading.skipped)).end_object();
  output.text = json.finish();
  return output;
}

std::string find_json(const installs::SearchResult& result) {
  JsonWriter json;
  json.begin_object().key("folders").begin_array();
  for (const installs::FoundFolder& found : result.folders) {
    json.begin_object().text_field("path", found.path);
    // The last branch takes every value not tested before it, here and in the two choices below,
    // so a new enumerator would be written under the last name until it gets a branch.
    json.key("store").string(found.store == installs::Store::steam ? "steam"
                             : found.store == installs::Store::gog ? "gog"
                                                                   : "retail_cd");
    json.key("prefix").string(found.prefix == installs::Prefix::none   ? "none"
                              : found.prefix == installs::Prefix::wine ? "wine"
                                                                       : "proton");
    json.key("edition").number(std::int64_t{found.edition == installs::Edition::floppy_1994 ? 1994
                                            : found.edition == installs::Edition::cd_1995   ? 1995
                                                                                          : 1998});
    json.key("label").string(installs::label(found)).end_object();
  }
  json.end_array().key("looked_in").begin_array();
  for (const std::string& place : result.looked_in) {
    // Each place is an object and not a bare string, which leaves room for "place_bytes" beside
    // it.
    json.begin_object().text_field("place", place).end_object();
  }
  json.end_array().end_object();
  return json.finish();
}

std::string command_json(const CommandReport& report, std::string_view folder) {
  JsonWriter json;
  json.begin_object().key("command").string(command_word(report.command));
  json.text_field("folder", folder).key("dry_run").boolean(report.dry_run).key("step");
  // The step's number, as --history gives it; none when nothing was recorded.
  std::uint64_t number = 0;
  // from_chars reports failure without throwing: a step that starts with no digit, or a number too
  // large for 64 bits, gives null. A dry run is null whatever its step holds.
  const bool numbered =
      !report.dry_run && !report.step.empty() &&
      std::from_chars(report.step.data(), report.step.data() + report.step.size(), number).ec ==
          std::errc();
  numbered ? (void)json.number(number) : (void)json.null();
  json.key("kind").string(run_kind_name(report.kind));
  if (report.seed) json.key("seed").number(std::uint64_t{*report.seed});
  json.key("files").begin_array();
  std::size_t counts[3] = {0, 0, 0};
  // The result is the index into both arrays, so changed, unchanged and failed must keep the
  // values 0, 1 and 2 in this order.
  constexpr std::string_view results[] = {"changed", "unchanged", "failed"};
  for (const FileOutcome& outcome : report.files) {
    ++counts[outcome.result];
    json.begin_object();
    mission_fields(json, outcome.target, outcome.file);
    json.key("result").string(results[outcome.result]).key("before");
    // A file that was not looked at has no settings to show, so "before" and "after" are both
    // null.
    outcome.looked ? setting_json(json, outcome.before) : (void)json.null();
    json.key("after");
    outcome.looked ? setting_json(json, outcome.after) : (void)json.null();
    problem_json(json, outcome.problem_code, outcome.problem);
    json.end_object();
  }
  json.end_array();
  json.key("changed").number(count(counts[FileOutcome::changed]));
  json.key("unchanged").number(count(counts[FileOutcome::unchanged]));
  json.key("failed").number(count(counts[FileOutcome::failed]));
  // No failure is null and not an empty string, so a program can test the field directly.
  if (report.failure.empty()) {
    json.key("failure").null();
  } else {
    json.text_field("failure", report.failure);
  }
  json.key("status").number(std::int64_t{report.status}).end_object();
  return json.finish();
}

}  // namespace hw
