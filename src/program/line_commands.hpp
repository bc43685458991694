// The commands that print lines and end: list, history, undo, redo, restore-defaults, find, help
// and version, each one function of main's table of actions.
#pragma once

#include <string>

#include "installs/system_view.hpp"
#include "missions/change_record.hpp"
#include "missions/file_system.hpp"
#include "missions/mission_file_error.hpp"
#include "program/command_line.hpp"
#include "program/install_start.hpp"
#include "program/record_commands.hpp"

namespace hw {

// What an action works with.
struct CommandRun {
  FileSystem& files;
  const Command& command;
  const installs::SystemView& system;  // what the search for installs reads
  const WithTerminal& with_terminal;   // the terminal for the install chooser
};

// "hangarwright: MESSAGE" on standard error, MESSAGE made printable (text::printable, its
// backslashes kept).
void print_error(const std::string& message);
// A file failure's message for standard error: the file named as a path is printed
// (text::printable_path); the error itself keeps the exact bytes.
std::string failure_text(const MissionFileError& error);
// `text` on standard output; `status`, or 1 when it cannot be written (a full disk, a closed
// pipe), which is told.
int print_output(const std::string& text, int status);
// Skipped lines of the record on standard error first, then the output's text on standard
// output, then the record's failure that stopped it; its status, or 1 when the text cannot be
// written.
int print_output(const CommandOutput& output);
// The record's text; none when there is no record yet.
std::string read_record_text(FileSystem& files);
// The folder the program is in, for the record and messages; a MissionFileError when the system
// cannot tell it.
std::string current_folder(FileSystem& files);
inline constexpr std::string_view no_folder = "cannot tell the current folder";
// Not one of the game's files in `folder`: where to run the program instead, and where the
// search for installs looked when it was made and found none.
std::string no_mission_text(std::string_view folder, std::string_view looked_in = {});

// Enters the folders of -C, each from the one before; false, once told, when one cannot be.
bool entered_folders(const CommandRun& run);
// The record for a run that may change files: none for a dry run or with --no-record.
ChangeRecord make_record(FileSystem& files, const Command& command);
// A record that cannot be used is told before anything is shown or changed, with the way to go
// on without it. False when it cannot.
bool record_usable(ChangeRecord& record);

// Each returns the program's exit status.
int run_help(const CommandRun& run);
int run_version(const CommandRun& run);
int run_find(const CommandRun& run);
int run_list(const CommandRun& run);
int run_history(const CommandRun& run);
int run_undo(const CommandRun& run);
int run_redo(const CommandRun& run);
int run_restore_defaults(const CommandRun& run);

}  // namespace hw
