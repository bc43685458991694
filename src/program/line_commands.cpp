#include "program/line_commands.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "installs/install_search.hpp"
#include "missions/mission_file_error.hpp"
#include "missions/record_location.hpp"
#include "program/command_line_help.hpp"
#include "program/find_command.hpp"
#include "program/mission_list.hpp"
#include "program/record_commands.hpp"
#include "program/undo_redo.hpp"
#include "text/quoted_argument.hpp"
#include "text/terminal_text.hpp"

namespace hw {
namespace {

int print(const std::string& text, int status) {
  return print_output(text, status);
}

// Skipped lines of the record first, then what the command did, then the record's failure
// that stopped it.
int print(const CommandOutput& output) {
  if (!output.warning.empty()) print_error(output.warning);
  const int status = print(output.text, output.status);
  if (!output.failure.empty()) print_error(output.failure);
  return status;
}

// The record's text; none when there is no record yet.
std::string record_text(FileSystem& files) {
  const std::optional<std::string> path = record_file_path();
  if (!path) return {};
  Result<std::string> text = files.read_whole_file(*path);
  if (text.ok()) return std::move(text.value());
  if (text.refusal().missing) return {};
  throw MissionFileError(FailedFile::record, *path, "cannot read", text.refusal().reason);
}

// The record's text for undo and redo: read under the record's lock, held until the command
// ends, when the command may change files.
std::string text_for_change(FileSystem& files, ChangeRecord& record) {
  return record.keeps() ? record.text() : record_text(files);
}

using RecordStep = CommandOutput (*)(FileSystem&, const RecordSource&, const std::string&,
                                     ChangeRecord&, bool);

// Undo or redo, in the folder, with the record checked first.
int run_step(const CommandRun& run, RecordStep step) {
  if (!entered_folders(run)) return 2;
  if (run.command.directories.empty())
    (void)enter_newest_step_folder(run.files, record_text(run.files));
  ChangeRecord record = make_record(run.files, run.command);
  if (!record_usable(record)) return 1;
  const std::string text = text_for_change(run.files, record);
  const std::string path = record_file_path().value_or(std::string());
  return print(
      step(run.files, {text, path}, current_folder(run.files), record, run.command.dry_run));
}

// The folder's edition as --find names it, which looks beside the folder for the 1998 edition's
// program; none when the folder above cannot be read. The folder itself is read through `files`,
// which leaves its access time alone.
std::optional<installs::Edition> edition_of_folder(const CommandRun& run,
                                                   const std::string& folder) {
  std::vector<installs::FolderEntry> entries;
  for (std::string& name : run.files.folder_names()) {
    entries.push_back({std::move(name), installs::EntryKind::file});
  }
  const std::optional<installs::FolderLook> beside =
      run.system.look(platform::join_path(folder, ".."));
  if (!beside) return std::nullopt;
  return installs::mission_folder_edition(entries, beside->entries);
}

}  // namespace

void print_error(const std::string& message) {
  // The last guard: a name a message was not made with through the escaper still cannot reach
  // the terminal raw. Text already escaped passes unchanged.
  std::fprintf(stderr, "hangarwright: %s\n",
               text::printable(message, text::Backslash::kept).c_str());
}

std::string failure_text(const MissionFileError& error) {
  const std::string& file = error.file();
  return (file.empty() ? std::string() : text::printable_path(file) + ": ") +
         error.action_and_reason();
}

int print_output(const CommandOutput& output) {
  return print(output);
}

std::string read_record_text(FileSystem& files) {
  return record_text(files);
}

int print_output(const std::string& text, int status) {
  if (std::fputs(text.c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
    print_error(std::string("cannot write the output: ") + std::strerror(errno));
    return 1;
  }
  return status;
}

std::string current_folder(FileSystem& files) {
  Result<std::string> folder = files.current_folder();
  if (!folder.ok()) {
    throw MissionFileError(FailedFile::mission, "", std::string(no_folder),
                           folder.refusal().reason);
  }
  return std::move(folder.value());
}

std::string no_mission_text(std::string_view folder, std::string_view looked_in) {
  std::string text = "none of the game's mission files is in " + text::printable_path(folder) +
                     ": run it in the game's mission folder, or name that folder with -C";
  if (looked_in.empty()) return text;
  return text + "; no install of the game was found in " + std::string(looked_in) + " (see --find)";
}

bool entered_folders(const CommandRun& run) {
  for (const std::string& directory : run.command.directories) {
    if (const Status entered = run.files.change_folder(directory); !entered.ok()) {
      print_error("cannot work in " + quoted(directory) + ": " + entered.refusal().reason);
      return false;
    }
  }
  return true;
}

ChangeRecord make_record(FileSystem& files, const Command& command) {
  // A dry run changes nothing, so it needs no record.
  if (command.no_record || command.dry_run) return {};
  ChangeRecord record(files, record_file_path(), current_folder(files));
  // The menus show a wait on the screen (confirm_and_write); a command tells it on standard error.
  record.set_wait_notice([](bool waiting, std::string_view path) {
    if (waiting) {
      print_error("waiting for another copy of the program to finish with " +
                  text::printable_path(path) + " (Ctrl-C stops)");
    }
  });
  return record;
}

bool record_usable(ChangeRecord& record) {
  try {
    record.check();
    return true;
  } catch (const MissionFileError& error) {
    if (error.kind() != FailedFile::record) throw;
    print_error(failure_text(error));
    print_error(
        "nothing was changed; mend the record, or run with --no-record to change files without "
        "it (--undo cannot take those changes back)");
    return false;
  }
}

int run_help(const CommandRun& /*run*/) {
  return print(help_text(), 0);
}

int run_version(const CommandRun& /*run*/) {
  return print(version_text(), 0);
}

int run_find(const CommandRun& run) {
  const FindOutput found =
      find_output(installs::find_installs(run.system), run.system.environment("HOME").value_or(""));
  for (const std::string& line : found.errors) print_error(line);
  return print(found.text, found.status);
}

int run_list(const CommandRun& run) {
  if (!entered_folders(run)) return 2;
  const std::vector<ListedMission> missions = inspect_all_missions(run.files);
  const std::string folder = current_folder(run.files);
  const std::optional<installs::Edition> edition = edition_of_folder(run, folder);
  return print(edition ? format_mission_list(missions, folder, *edition)
                       : format_mission_list(missions, folder),
               all_sound(missions) ? 0 : 1);
}

int run_history(const CommandRun& run) {
  if (!entered_folders(run)) return 2;
  const std::string path = record_file_path().value_or(std::string());
  const std::string text = record_text(run.files);
  if (run.command.directories.empty()) (void)enter_newest_step_folder(run.files, text);
  return print(history_of({text, path}, current_folder(run.files)));
}

int run_undo(const CommandRun& run) {
  return run_step(run, undo_last_step);
}

int run_redo(const CommandRun& run) {
  return run_step(run, redo_last_undo);
}

int run_restore_defaults(const CommandRun& run) {
  if (!entered_folders(run)) return 2;
  // Without one file of the game here there is nothing to restore: one line, not one a file.
  if (no_mission_here(run.files)) {
    print_error(no_mission_text(current_folder(run.files)));
    return 1;
  }
  ChangeRecord record = make_record(run.files, run.command);
  if (!record_usable(record)) return 1;
  return print(restore_defaults(run.files, record, run.command.dry_run));
}

}  // namespace hw
