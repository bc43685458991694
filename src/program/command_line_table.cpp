/*
 * Builds the command line's rows as a constant array and hands them out as a span, so a caller
 * reads the rows in the order written here. The action sets ahead of the array say where an option
 * has an effect; a row that names none of them keeps the default, every action. Two compile-time
 * checks then walk the array, one matching rows against the Action enumeration, the other testing
 * that a row's fields agree with its effect. Breaking either rule stops the build, so neither
 * needs a test at run time.
 */
#include "program/command_line_table.hpp"

#include <array>

namespace hw {
namespace {

// Windows' own way to ask a program for its help.
#ifdef _WIN32
constexpr std::string_view windows_help = "/?";
#else
// Default-constructed and so empty, as in a row that sets no system_word; the help row can then
// name it without a conditional of its own.
constexpr std::string_view windows_help;
#endif

// The same actions as `writing` but for play. --dry-run is marked refused_elsewhere, so a change
// to this set changes which command lines are taken, not only what the usage shows.
constexpr Actions changing{Action::undo, Action::redo, Action::restore_defaults,
                           Action::set,  Action::beam, Action::randomize};
// Leaves out find, help and version. The row of -C is not marked refused_elsewhere, so this set
// says where the option matters and turns nothing away.
constexpr Actions in_a_folder{Action::play, Action::list,    Action::undo,
                              Action::redo, Action::history, Action::restore_defaults,
                              Action::set,  Action::beam,    Action::randomize};
constexpr Actions writing{Action::play, Action::undo, Action::redo,     Action::restore_defaults,
                          Action::set,  Action::beam, Action::randomize};
// List, history and find have their own JSON branch, and the other four print theirs through
// run_write. Undo and redo are absent, so --json is refused with them.
constexpr Actions in_json{
    Action::list,      Action::history,         Action::find, Action::set, Action::beam,
    Action::randomize, Action::restore_defaults};
// As many words as a command line can hold.
constexpr std::size_t any_number = 1U << 16;

// A new option or command is one row here (and a command one function in main's table).
constexpr std::array rows{
    CommandLineRow{.long_name = "directory",
                   .short_name = 'C',
                   .value = "DIR",
                   .needs = "a folder",
                   .help = "work on the mission files in DIR as if started there",
                   .effect = &Command::directories,
                   .used_by = in_a_folder},
    CommandLineRow{.word = "list",
                   .long_name = "list",
                   .help = "list the missions and the craft they hold now",
                   .effect = Chooses{Action::list}},
    CommandLineRow{.word = "undo",
                   .long_name = "undo",
                   .help = "take back the newest step (one confirmed change, or\n"
                           "one command that wrote) not yet taken back",
                   .effect = Chooses{Action::undo}},
    CommandLineRow{.word = "redo",
                   .long_name = "redo",
                   .help = "bring back the step taken back last, unless a change\n"
                           "was made since",
                   .effect = Chooses{Action::redo}},
    CommandLineRow{.word = "history",
                   .long_name = "history",
                   .help = "list the recorded steps here, newest first",
                   .effect = Chooses{Action::history}},
    CommandLineRow{.word = "restore-defaults",
                   .long_name = "restore-defaults",
                   .help = "give every mission (or those named) the craft the\n"
                           "game ships with",
                   .effect = Chooses{.action = Action::restore_defaults,
                                     .most_words = any_number,
                                     .words_name = "[TARGET...]",
                                     .own_options = true}},
    CommandLineRow{.word = "set",
                   .help = "give missions a craft; --beam or --no-beam sets\n"
                           "the tractor beam",
                   .effect = Chooses{.action = Action::set,
                                     .most_words = any_number,
                                     .words_name = "TARGET... CRAFT",
                                     .own_options = true}},
    CommandLineRow{.word = "beam",
                   .help = "add a tractor beam to the missions named (--remove\n"
                           "takes it away)",
                   .effect = Chooses{.action = Action::beam,
                                     .most_words = any_number,
                                     .words_name = "TARGET...",
                                     .own_options = true}},
    CommandLineRow{.word = "randomize",
                   .help = "give the missions named random craft (--seed N\n"
                           "draws the same again)",
                   .effect = Chooses{.action = Action::randomize,
                                     .most_words = any_number,
                                     .words_name = "TARGET...",
                                     .own_options = true}},
    CommandLineRow{.long_name = "dry-run",
                   .help = "with a command that changes files, only say what\n"
                           "would change",
                   .effect = &Command::dry_run,
                   .used_by = changing,
                   .refused_elsewhere = true},
    CommandLineRow{.long_name = "no-record",
                   .help = "change files without noting the change in the record",
                   .effect = &Command::no_record,
                   .used_by = writing},
    CommandLineRow{.long_name = "json",
                   .help = "print one JSON document, for programs",
                   .effect = &Command::json,
                   .used_by = in_json,
                   .refused_elsewhere = true},
    CommandLineRow{.word = "find",
                   .long_name = "find",
                   .help = "list the mission folders of the game's installs",
                   .effect = Chooses{Action::find}},
    CommandLineRow{
        .word = "help",
        .long_name = "help",
        .short_name = 'h',
        .system_word = windows_help,
        .help = "show this help (or a command's) and exit",
        .effect =
            Chooses{.action = Action::help, .rank = 2, .most_words = 1, .words_name = "[COMMAND]"}},
    CommandLineRow{.word = "version",
                   .long_name = "version",
                   .help = "show the version and exit",
                   .effect = Chooses{Action::version, 1}},
};

// A row that sets a flag or adds to a list gives a null pointer from std::get_if and is passed
// over. A word and its long option share a row, so "undo" with --undo counts as 1.
constexpr std::size_t rows_choosing(Action action) {
  std::size_t count = 0;
  for (const CommandLineRow& row : rows) {
    const auto* chooses = std::get_if<Chooses>(&row.effect);
    if (chooses && chooses->action == action) ++count;
  }
  return count;
}

// Every action but the menus is chosen by exactly one row.
constexpr bool one_row_per_action() {
  // Play is also what Chooses holds when a row leaves its action out, so this line catches a row
  // that forgot to name one.
  if (rows_choosing(Action::play) != 0) return false;
  // The cast needs the actions to be numbered from 0 without gaps, play first. Were play at
  // another number below action_count, its 0 rows would fail the test for 1.
  for (std::size_t i = 1; i < action_count; ++i) {
    if (rows_choosing(static_cast<Action>(i)) != 1) return false;
  }
  return true;
}
static_assert(one_row_per_action(), "every action but the menus needs one row");

// A row takes a value exactly when it adds one to a list, and is named somehow.
constexpr bool rows_are_whole() {
  for (const CommandLineRow& row : rows) {
    const bool adds = std::holds_alternative<std::vector<std::string> Command::*>(row.effect);
    // Equality marks the two wrong pairings: a list with no text, or a text with no list. For -C,
    // `adds` is true and both texts are filled, so true == false lets it pass; for --json it is
    // false == true, which passes too.
    if (adds == row.value.empty() || adds == row.needs.empty()) return false;
    // A system word does not count as a name, since a row named by it alone would have no name on
    // the other systems.
    if (row.word.empty() && row.long_name.empty() && row.short_name == '\0') return false;
    if (!row.system_word.empty() && !std::holds_alternative<Chooses>(row.effect)) return false;
  }
  return true;
}
static_assert(rows_are_whole(),
              "a row is named; a value names what it is; a system's word chooses an action");

}  // namespace

std::span<const CommandLineRow> command_line_table() {
  // The array has static storage, so the span stays valid after the return; a local array would
  // leave it dangling.
  return rows;
}

}  // namespace hw
