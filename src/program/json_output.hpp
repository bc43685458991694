// --json: what list, history, find and the commands that write print for programs, one JSON
// document each. The field names are part of the program's interface (the manual lists them):
// fields may be added, never renamed. A string that is not UTF-8 (a folder's name may be any
// bytes) is given with U+FFFD for each invalid sequence, and beside it, as "<field>_bytes", its
// bytes in hexadecimal, so nothing is lost.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "installs/install_search.hpp"
#include "program/mission_list.hpp"
#include "program/record_commands.hpp"
#include "program/write_command.hpp"

namespace hw {

// Every mission with what its file holds, its default and its problem.
std::string list_json(std::span<const ListedMission> missions, std::string_view folder);
// The recorded runs of `folder`, newest first; `warning` tells skipped lines, as for the text.
CommandOutput history_json(const RecordSource& source, const std::string& folder);
// The mission folders found.
std::string find_json(const installs::SearchResult& result);
// What a command that wrote did to each file, and the number of the step it recorded.
std::string command_json(const CommandReport& report, std::string_view folder);

}  // namespace hw
