// What the record's commands share: a file's line, the stop of a command whose record failed,
// and the words for a record that holds nothing of the folder.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "missions/change_record.hpp"
#include "missions/mission_file_error.hpp"
#include "program/record_commands.hpp"
#include "text/quoted_argument.hpp"

namespace hw {

// One file's line of a command, and whether it makes the command fail.
struct FileLine {
  std::string text;
  bool failed = false;
};

// A failure of the mission file is told on its line and the others go on (the line, with
// `failed_words` before the reason); a failure of the record is thrown on: a change that cannot
// be recorded is not made, nor any after it.
template <typename Write>
std::optional<FileLine> unless_it_fails(std::string_view failed_words, Write&& write) {
  try {
    write();
  } catch (const MissionFileError& error) {
    if (error.kind() == FailedFile::record) throw;
    return FileLine{std::string(failed_words) + error.action_and_reason(), true};
  }
  return std::nullopt;
}

// Runs `step` (the files of a command, then the end of its batch); a failure of the record
// stops it and is kept in `output`, after what was already changed. False when it stopped.
template <typename Step>
bool unless_the_record_fails(CommandOutput& output, Step&& step) {
  try {
    step();
  } catch (const MissionFileError& error) {
    if (error.kind() != FailedFile::record) throw;
    if (output.failure.empty()) output.failure = error.what();
    output.status = 1;
    return false;
  }
  return true;
}

// Ends the command's batch: the record forced to the disk and its lock given back.
inline void end_command(CommandOutput& output, ChangeRecord& record) {
  (void)unless_the_record_fails(output, [&] { record.end_batch(); });
}

// "N lines of the record ... were skipped", or nothing when none was.
std::string skipped_warning(std::size_t skipped, std::string_view path);

// The lines for a folder the record holds nothing of: which record was read, and why a folder
// may be new to it.
std::string nothing_recorded(std::string_view opening, const std::string& folder,
                             const RecordSource& source);

}  // namespace hw
