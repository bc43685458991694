// The commands of main's table that take targets (set, beam, randomize, restore-defaults), the
// --json forms of list, history and find, and the help of one command.
#pragma once

#include "program/line_commands.hpp"

namespace hw {

// Each returns the program's exit status: 0 done, 1 a file was not changed, 2 a wrong command
// line, told in one line naming the word and what would be taken, with nothing written.
int run_set(const CommandRun& run);
int run_beam(const CommandRun& run);
int run_randomize(const CommandRun& run);
// With targets or --json here; without either as it always was.
int run_restore(const CommandRun& run);

// --json, or else the text as always.
int run_list_or_json(const CommandRun& run);
int run_history_or_json(const CommandRun& run);
int run_find_or_json(const CommandRun& run);
// "help set" and "set --help": that command's usage; else the whole help.
int run_help_or_topic(const CommandRun& run);

}  // namespace hw
