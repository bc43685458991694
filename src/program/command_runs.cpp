/*
 * Carries out commands and turns their outcome into an exit status. The writing commands share one
 * path: check the words, enter the folder, learn its edition from the file names, plan, check the
 * record, run the plan and print the report. The others pick between the plain text form and a
 * JSON document, or between the whole help and one command's.
 */
#include "program/command_runs.hpp"

#include <cstdio>
#include <vector>

#include "installs/install_search.hpp"
#include "program/command_help.hpp"
#include "program/command_line_help.hpp"
#include "program/json_output.hpp"
#include "program/mission_list.hpp"
#include "program/write_command.hpp"
#include "shell/random.hpp"
#include "text/quoted_argument.hpp"

namespace hw {
namespace {

int usage_error(const std::string& message) {
  std::fputs(usage_error_text(UsageError{message}).c_str(), stderr);
  return 2;
}

int run_write(const CommandRun& run, WriteCommand which) {
  const std::vector<std::string_view> words(run.command.words.begin(), run.command.words.end());
  const auto request = parse_command_words(which, words);
  if (const auto* error = std::get_if<CommandWordsError>(&request)) {
    return usage_error(error->message);
  }
  // Comes before the names and the path are read, as both must be those of the folder the command
  // works in.
  if (!entered_folders(run)) return 2;
  const std::vector<std::string> names = run.files.folder_names();
  const std::string folder = current_folder(run.files);
  if (!holds_a_mission(names)) {
    print_error(no_mission_text(folder));
    return 1;
  }
  // Drawn once, whether or not a randomize uses it: the time of day, as for the menus.
  const auto planned =
      plan_command(std::get<CommandRequest>(request), edition_of(names), seed_from_time_of_day());
  // A target or craft can be judged only once the folder's edition is known, yet a wrong one is
  // still a usage error and ends with 2, not 1.
  if (const auto* error = std::get_if<PlanError>(&planned)) return usage_error(error->message);
  const CommandPlan& plan = std::get<CommandPlan>(planned);
  ChangeRecord record = make_record(run.files, run.command);
  // Tested before the plan is run, so a record that cannot be used stops the command first, a dry
  // run included.
  if (!record_usable(record)) return 1;
  const CommandReport report = run_command_plan(run.files, record, plan, run.command.dry_run);
  CommandOutput output;
  output.text = run.command.json ? command_json(report, folder) : report_text(report);
  output.failure = report.failure;
  output.status = report.status;
  return print_output(output);
}

}  // namespace

int run_set(const CommandRun& run) {
  return run_write(run, WriteCommand::set);
}

int run_beam(const CommandRun& run) {
  return run_write(run, WriteCommand::beam);
}

int run_randomize(const CommandRun& run) {
  return run_write(run, WriteCommand::randomize);
}

int run_restore(const CommandRun& run) {
  // --dry-run does not alter the choice: alone it still goes to run_restore_defaults. With --json
  // and no words, plan_command takes the empty target list as every mission.
  if (run.command.words.empty() && !run.command.json) return run_restore_defaults(run);
  return run_write(run, WriteCommand::restore_defaults);
}

int run_list_or_json(const CommandRun& run) {
  if (!run.command.json) return run_list(run);
  if (!entered_folders(run)) return 2;
  const std::vector<ListedMission> missions = inspect_all_missions(run.files);
  // The list is printed even when a mission is not sound; the status of 1 tells a calling program.
  return print_output(list_json(missions, current_folder(run.files)), all_sound(missions) ? 0 : 1);
}

int run_history_or_json(const CommandRun& run) {
  if (!run.command.json) return run_history(run);
  if (!entered_folders(run)) return 2;
  // Without a record path the document is still printed, with an empty path.
  const std::string path = record_file_path().value_or(std::string());
  return print_output(history_json({read_record_text(run.files), path}, current_folder(run.files)));
}

int run_find_or_json(const CommandRun& run) {
  if (!run.command.json) return run_find(run);
  const installs::SearchResult found = installs::find_installs(run.system);
  // Finding no install still prints a document, with status 1.
  return print_output(find_json(found), found.folders.empty() ? 1 : 0);
}

int run_help_or_topic(const CommandRun& run) {
  if (run.command.words.empty()) return run_help(run);
  // The test above makes front() valid. An unknown word gives no text and becomes a usage error
  // that lists the commands.
  const std::optional<std::string> text = command_help_text(run.command.words.front());
  if (!text) {
    return usage_error("no command is named " + quoted(run.command.words.front()) +
                       "; the commands are " + command_words_text());
  }
  return print_output(*text, 0);
}

}  // namespace hw
