/*
 * Carries out a plan on the current folder and words the result for a person. run_command_plan
 * opens a step in the record, inspects all targets together, then hands them one at a time to
 * run_file, which returns an outcome for success and failure alike. The outcomes gather in a
 * CommandReport, which report_text later turns into text without touching a file. A FileOutcome
 * starts out as changed, so run_file has to set the other two results explicitly.
 */
#include "program/write_command.hpp"

#include <optional>

#include "missions/mission_file.hpp"
#include "program/mission_list.hpp"
#include "program/problem_codes.hpp"
#include "program/record_command_lines.hpp"

namespace hw {
namespace {

// Keeps the order of plan.files, because run_command_plan pairs listed[i] with plan.files[i] by
// index alone.
std::vector<MissionTarget> targets_of(const CommandPlan& plan) {
  std::vector<MissionTarget> targets;
  targets.reserve(plan.files.size());
  for (const PlannedFile& file : plan.files) targets.push_back(file.target);
  return targets;
}

// Works on a copy of the outcome, so what run_file filled in before the failure (target, name,
// before, after) stays in the report.
FileOutcome failed(FileOutcome outcome, std::string code, std::string problem) {
  outcome.result = FileOutcome::failed;
  outcome.problem_code = std::move(code);
  outcome.problem = std::move(problem);
  return outcome;
}

// One file: looked at, checked, written unless it already holds its new setting.
FileOutcome run_file(FileSystem& files, ChangeRecord& record, const PlannedFile& planned,
                     const ListedMission& listed, bool dry_run) {
  const MissionInspection& found = listed.inspection;
  FileOutcome outcome;
  outcome.target = planned.target;
  outcome.file = found.found_name;
  // Comes before the setting is used: with a problem, looked stays false and before keeps its
  // default, so a reader must test looked first.
  if (const std::string problem = problem_text(listed); !problem.empty()) {
    return failed(outcome, std::string(problem_code(listed)), problem);
  }
  outcome.looked = true;
  outcome.before = found.setting;
  outcome.after = planned_setting(planned, found.setting);
  // Equal settings end here without a call to replace_ship_setting, so such a file is not written.
  if (outcome.after == outcome.before) {
    outcome.result = FileOutcome::unchanged;
    return outcome;
  }
  // The result is still the default, changed, which a dry run's report words as "would change".
  if (dry_run) return outcome;
  Replacement replaced;
  // An error caught here becomes this file's problem, and the caller's loop goes on to the next
  // file.
  if (std::optional<FileLine> error = unless_it_fails("", [&] {
        replaced = replace_ship_setting(files, found.found_name, planned.target.craft_position,
                                        found.setting, outcome.after, record);
      })) {
    return failed(outcome, "write_failed", error->text);
  }
  // The replacement was given the setting seen at the inspection and left the file alone. Here
  // after must become what the file holds now, not the planned setting that never reached it.
  if (replaced.outcome == Replacement::left_alone) {
    outcome.after = replaced.found;
    return failed(outcome, "changed_meanwhile",
                  "changed while this ran (now " + setting_words(replaced.found) + ")");
  }
  return outcome;
}

}  // namespace

CommandReport run_command_plan(FileSystem& files, ChangeRecord& record, const CommandPlan& plan,
                               bool dry_run) {
  CommandReport report{plan.command, plan.kind, plan.seed, dry_run, {}, {}, {}, 0};
  CommandOutput output;
  record.begin_step(plan.kind);
  (void)unless_the_record_fails(output, [&] {
    // Under the lock from the first look, so no other copy changes a file between it and the
    // write.
    if (!dry_run) record.begin_batch();
    const std::vector<std::string> names = files.folder_names();
    // Every file is inspected before the first one is written.
    const std::vector<ListedMission> listed = inspect_missions(files, targets_of(plan), names);
    for (std::size_t i = 0; i < listed.size(); ++i) {
      report.files.push_back(run_file(files, record, plan.files[i], listed[i], dry_run));
      if (report.files.back().result == FileOutcome::failed) report.status = 1;
    }
  });
  report.step = record.step();  // before end_command closes the step
  end_command(output, record);
  report.failure = output.failure;
  // Copied only when it is not 0, since a clean end of the record must not wipe out the 1 set by a
  // failed file.
  if (output.status != 0) report.status = output.status;
  return report;
}

namespace {

std::string file_line(const CommandReport& report, const FileOutcome& file) {
  const bool restore = report.command == WriteCommand::restore_defaults;
  switch (file.result) {
    case FileOutcome::changed:
      return setting_words(file.before) + " -> " + setting_words(file.after);
    case FileOutcome::unchanged:
      return "already " + setting_words(file.after);
    case FileOutcome::failed:
      return std::string(report.dry_run ? "would not be " : "not ") +
             (restore ? "restored: " : "changed: ") + file.problem;
  }
  return {};
}

std::string count_text(std::size_t count, std::string_view words) {
  return std::to_string(count) + " " + std::string(words);
}

}  // namespace

std::string report_text(const CommandReport& report) {
  std::string text;
  // Tests whether a seed is present, not its value, so seed 0 is reported too.
  if (report.seed) {
    text += "Drawn from seed " + std::to_string(*report.seed) + ": --seed " +
            std::to_string(*report.seed) + " draws the same craft again.\n";
  }
  if (report.dry_run) {
    text += "Nothing was written; '" + std::string(command_word(report.command)) +
            "' would make these changes:\n";
  }
  // Indexed by FileOutcome::Result, whose values run from 0 to 2; another result needs a larger
  // array.
  std::size_t counts[3] = {0, 0, 0};
  for (const FileOutcome& file : report.files) {
    ++counts[file.result];
    text += file.file + ": " + file_line(report, file) + "\n";
  }
  const std::size_t total = report.files.size();
  // Two files changed and one already right give "3 files: 2 changed, 1 already so."; these two
  // counts appear even when 0, the failures only when there are some.
  text += count_text(total, total == 1 ? "file: " : "files: ") +
          count_text(counts[FileOutcome::changed], report.dry_run ? "would change" : "changed") +
          ", " + count_text(counts[FileOutcome::unchanged], "already so");
  if (counts[FileOutcome::failed] != 0) {
    text += ", " + count_text(counts[FileOutcome::failed],
                              report.dry_run ? "could not be changed" : "not changed");
  }
  return text + ".\n";
}

}  // namespace hw
