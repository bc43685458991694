// Hangarwright: changes which craft the player flies, and whether it carries a tractor beam, in
// the mission files of the current directory.
#include <array>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "missions/catalogue.hpp"
#include "missions/change_record.hpp"
#include "missions/file_system.hpp"
#include "missions/mission_file_error.hpp"
#include "program/command_line.hpp"
#include "program/command_line_help.hpp"
#include "program/install_start.hpp"
#include "program/line_commands.hpp"
#include "program/mission_list.hpp"
#include "program/program_start.hpp"
#include "program/screen_loop.hpp"
#include "shell/confirm_and_write.hpp"
#include "shell/console.hpp"
#include "shell/random.hpp"
#include "terminal/platform_terminal.hpp"
#include "terminal/screen_place.hpp"

namespace {

// A file failure's message; then what a stopped batch changed, and where a player who started
// the program in the wrong folder should start it (and where it looked for the game's installs).
void report_failure(const hw::MissionFileError& error, hw::FileSystem& files,
                    const std::string& looked_in) {
  const std::optional<hw::BatchProgress>& batch = error.batch();
  // A batch that changed every file and then could not force the record to the disk: the change
  // stands, and is told first.
  const bool stands = batch && batch->changed == batch->total;
  if (stands) hw::print_error(hw::batch_stop_text(*batch));
  hw::print_error(error.what());
  if (batch && !stands) hw::print_error(hw::batch_stop_text(*batch));
  if (!error.missing() || !hw::no_mission_here(files)) return;
  const hw::Result<std::string> folder = files.current_folder();
  if (!folder.ok()) {
    hw::print_error(std::string(hw::no_folder) + ": " + folder.refusal().reason);
    return;
  }
  hw::print_error("none of the game's mission files is in " + folder.value() +
                  ": run it in the game's mission folder, or name that folder with -C" +
                  (looked_in.empty() ? "" : "; no install of the game was found in " + looked_in));
}

// Ends a half-written line when a failure leaves the menus, so that the message printed once the
// terminal is given back starts at the left margin.
class EndLineOnFailure {
 public:
  EndLineOnFailure(hw::Terminal& terminal, const hw::Console& console)
      : terminal_(terminal), console_(console) {}
  ~EndLineOnFailure() {
    if (std::uncaught_exceptions() > failures_ && console_.mid_line()) terminal_.write("\r\n");
  }
  EndLineOnFailure(const EndLineOnFailure&) = delete;
  EndLineOnFailure& operator=(const EndLineOnFailure&) = delete;

 private:
  hw::Terminal& terminal_;
  const hw::Console& console_;
  int failures_ = std::uncaught_exceptions();
};

// The menus, until the user leaves them or a file operation fails. A failure goes on to main
// once the terminal has been given back.
int play(hw::FileSystem& files, hw::ChangeRecord& record, hw::Edition edition) {
  const hw::ScreenPlace place = hw::standard_screen_place();
  if (place != hw::ScreenPlace::terminal)
    hw::print_error(std::string(hw::screen_place_message(place)));
  if (place == hw::ScreenPlace::dumb_terminal) return 2;
  hw::SeededRandom random(hw::seed_from_time_of_day());
  hw::StandardTerminal terminal = hw::standard_terminal();
  hw::Console console(terminal);
  const EndLineOnFailure end_line(terminal, console);
  hw::Session session{console, random, record, files};
  session.current.edition = edition;
  hw::run_screens(session);
  return 0;
}

// The folder is read once for the menus: which edition its files are, and, started elsewhere
// without -C, whether it holds them at all, else the program looks for the game's installs.
int menus(const hw::CommandRun& run) {
  if (!hw::entered_folders(run)) return 2;
  std::vector<std::string> names = run.files.folder_names();
  if (run.command.directories.empty() && !hw::holds_a_mission(names)) {
    const hw::InstallStart start = hw::start_in_an_install(run.files);
    if (start.aborted) return 0;
    run.looked_in = start.looked_in;
    if (start.entered) names = run.files.folder_names();
  }
  hw::ChangeRecord record = hw::make_record(run.files, run.command);
  if (!hw::record_usable(record)) return 1;
  return play(run.files, record, hw::edition_of(names));
}

// Each action's function, in the order of hw::Action. A new action is one row here.
struct ActionRun {
  hw::Action action;
  int (*run)(const hw::CommandRun&);
};
constexpr std::array<ActionRun, hw::action_count> action_runs{{
    {hw::Action::play, menus},
    {hw::Action::list, hw::run_list},
    {hw::Action::help, hw::run_help},
    {hw::Action::version, hw::run_version},
    {hw::Action::undo, hw::run_undo},
    {hw::Action::redo, hw::run_redo},
    {hw::Action::history, hw::run_history},
    {hw::Action::restore_defaults, hw::run_restore_defaults},
    {hw::Action::find, hw::run_find},
}};

constexpr bool in_action_order() {
  for (std::size_t i = 0; i < action_runs.size(); ++i) {
    if (action_runs[i].action != static_cast<hw::Action>(i)) return false;
  }
  return true;
}
static_assert(in_action_order(), "action_runs holds one row for each action, in its order");

int run(hw::FileSystem& files, const std::vector<std::string>& words, std::string& looked_in) {
  const std::vector<std::string_view> arguments(words.begin(), words.end());
  const auto parsed = hw::parse_command_line(arguments);
  if (const auto* error = std::get_if<hw::UsageError>(&parsed)) {
    std::fputs(hw::usage_error_text(*error).c_str(), stderr);
    return 2;
  }
  const hw::Command& command = std::get<hw::Command>(parsed);
  return action_runs[static_cast<std::size_t>(command.action)].run({files, command, looked_in});
}

}  // namespace

int main(int argc, char** argv) {
  // For the whole run, messages included; on POSIX it first opens any closed standard
  // descriptor on /dev/null, so no mission file can become standard error.
  const hw::ProgramStart start(argc, argv);
  hw::PlatformFileSystem files;
  std::string looked_in;
  // Every failure ends here, after the terminal has been given back: one message on standard
  // error and status 1.
  try {
    return start.finish(run(files, start.arguments(), looked_in));
  } catch (const hw::MissionFileError& error) {
    report_failure(error, files, looked_in);
  } catch (const std::exception& error) {  // the end of input, or out of memory
    hw::print_error(error.what());
  }
  return start.finish(1);
}
