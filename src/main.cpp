// Hangarwright: changes which craft the player flies, and whether it carries a tractor beam, in
// the mission files of the current directory.
#include <array>
#include <cstdio>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "installs/install_labels.hpp"
#include "installs/install_search.hpp"
#include "missions/catalogue.hpp"
#include "missions/change_record.hpp"
#include "missions/file_system.hpp"
#include "missions/mission_file_error.hpp"
#include "program/command_line.hpp"
#include "program/command_line_help.hpp"
#include "program/command_runs.hpp"
#include "program/find_command.hpp"
#include "program/install_start.hpp"
#include "program/line_commands.hpp"
#include "program/menus_title.hpp"
#include "program/mission_list.hpp"
#include "program/program_start.hpp"
#include "program/screen_loop.hpp"
#include "shell/confirm_and_write.hpp"
#include "shell/console.hpp"
#include "shell/random.hpp"
#include "terminal/platform_terminal.hpp"
#include "terminal/screen_place.hpp"

namespace {

// A file failure's message; then what a stopped batch changed, and where a player whose files
// went from the folder should start it.
void report_failure(const hw::MissionFileError& error, hw::FileSystem& files) {
  const std::optional<hw::BatchProgress>& batch = error.batch();
  // A batch that changed every file and then could not force the record to the disk: the change
  // stands, and is told first.
  const bool stands = batch && batch->changed == batch->total;
  if (stands) hw::print_error(hw::batch_stop_text(*batch));
  hw::print_error(hw::failure_text(error));
  if (batch && !stands) hw::print_error(hw::batch_stop_text(*batch));
  if (!error.missing() || !hw::no_mission_here(files)) return;
  const hw::Result<std::string> folder = files.current_folder();
  if (!folder.ok()) {
    hw::print_error(std::string(hw::no_folder) + ": " + folder.refusal().reason);
    return;
  }
  hw::print_error(hw::no_mission_text(folder.value()));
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
int play(hw::FileSystem& files, hw::ChangeRecord& record, hw::Edition edition,
         const std::string& title) {
  const hw::ScreenPlace place = hw::standard_screen_place();
  if (place != hw::ScreenPlace::terminal)
    hw::print_error(std::string(hw::screen_place_message(place)));
  if (place == hw::ScreenPlace::dumb_terminal) return 2;
  hw::SeededRandom random(hw::seed_from_time_of_day());
  hw::StandardTerminal terminal = hw::standard_terminal();
  terminal.show_title(title);
  hw::Console console(terminal);
  const EndLineOnFailure end_line(terminal, console);
  hw::Session session{console, random, record, files};
  session.current.edition = edition;
  hw::run_screens(session);
  return 0;
}

// Several mission folders found and nowhere to draw the chooser: they are listed as --find lists
// them, with the way to choose one.
int list_the_choices(const hw::installs::SearchResult& found, hw::ScreenPlace place) {
  hw::print_error(place == hw::ScreenPlace::dumb_terminal
                      ? std::string(hw::screen_place_message(place))
                      : "standard output is not a terminal: the chooser of mission folders is "
                        "not drawn");
  const int status = hw::print_output(hw::find_output(found).text, 2);
  hw::print_error("found " + std::to_string(found.folders.size()) +
                  " mission folders of the game; choose one with -C FOLDER");
  return status;
}

// The folder is read once for the menus: which edition its files are, and whether it holds them
// at all. Started elsewhere without -C, the program looks for the game's installs; with none of
// the game's files to work on it ends at once, saying where it looked, and never shows the menus.
int menus(const hw::CommandRun& run) {
  if (!hw::entered_folders(run)) return 2;
  std::vector<std::string> names = run.files.folder_names();
  std::string entered;  // the install found and entered, for the window's title
  std::vector<std::string> told_after;
  if (!hw::holds_a_mission(names)) {
    const std::string folder = hw::current_folder(run.files);
    if (!run.command.directories.empty()) {
      hw::print_error(hw::no_mission_text(folder));
      return 1;
    }
    const hw::installs::SearchResult found = hw::installs::find_installs(run.system);
    for (const std::string& line : hw::installs::cut_short_lines(found)) hw::print_error(line);
    if (found.folders.empty()) {
      hw::print_error(hw::no_mission_text(
          folder, hw::installs::places_text(found, run.system.environment("HOME").value_or(""))));
      return 1;
    }
    const hw::ScreenPlace place = hw::standard_screen_place();
    if (hw::asks_which(found) && place != hw::ScreenPlace::terminal) {
      return list_the_choices(found, place);
    }
    const hw::InstallStart start = hw::start_in_an_install(
        run.files, found, run.system.environment("HOME").value_or(""), run.with_terminal);
    if (start.aborted) return 0;
    entered = start.label;
    told_after = start.told_after;
    names = run.files.folder_names();
  }
  hw::ChangeRecord record = hw::make_record(run.files, run.command);
  if (!hw::record_usable(record)) return 1;
  const int status = play(run.files, record, hw::edition_of(names),
                          hw::menus_title(run.files, run.system, names, entered));
  // Said again once the screens are gone: the folder worked in, and each place not searched whole.
  for (const std::string& line : told_after) hw::print_error(line);
  return status;
}

// Each action's function, in the order of hw::Action. A new action is one row here.
struct ActionRun {
  hw::Action action;
  int (*run)(const hw::CommandRun&);
};
constexpr std::array<ActionRun, hw::action_count> action_runs{{
    {hw::Action::play, menus},
    {hw::Action::list, hw::run_list_or_json},
    {hw::Action::help, hw::run_help_or_topic},
    {hw::Action::version, hw::run_version},
    {hw::Action::undo, hw::run_undo},
    {hw::Action::redo, hw::run_redo},
    {hw::Action::history, hw::run_history_or_json},
    {hw::Action::restore_defaults, hw::run_restore},
    {hw::Action::find, hw::run_find_or_json},
    {hw::Action::set, hw::run_set},
    {hw::Action::beam, hw::run_beam},
    {hw::Action::randomize, hw::run_randomize},
}};

constexpr bool in_action_order() {
  for (std::size_t i = 0; i < action_runs.size(); ++i) {
    if (action_runs[i].action != static_cast<hw::Action>(i)) return false;
  }
  return true;
}
static_assert(in_action_order(), "action_runs holds one row for each action, in its order");

// The terminal, taken for the install chooser and given back after it.
void with_terminal(const std::function<void(hw::Terminal&)>& use) {
  hw::StandardTerminal terminal = hw::standard_terminal();
  use(terminal);
}

int run(hw::FileSystem& files, const std::vector<std::string>& words) {
  const std::vector<std::string_view> arguments(words.begin(), words.end());
  const auto parsed = hw::parse_command_line(arguments);
  if (const auto* error = std::get_if<hw::UsageError>(&parsed)) {
    std::fputs(hw::usage_error_text(*error).c_str(), stderr);
    return 2;
  }
  const hw::Command& command = std::get<hw::Command>(parsed);
  const std::unique_ptr<hw::installs::SystemView> system = hw::installs::system_view_here();
  return action_runs[static_cast<std::size_t>(command.action)].run(
      {files, command, *system, with_terminal});
}

}  // namespace

int main(int argc, char** argv) {
  // For the whole run, messages included; on POSIX it first opens any closed standard
  // descriptor on /dev/null, so no mission file can become standard error.
  const hw::ProgramStart start(argc, argv);
  hw::PlatformFileSystem files;
  // Every failure ends here, after the terminal has been given back: one message on standard
  // error and status 1.
  try {
    return start.finish(run(files, start.arguments()));
  } catch (const hw::MissionFileError& error) {
    report_failure(error, files);
  } catch (const hw::LeftAtSizeRequest&) {
    return start.finish(0);
  } catch (const std::exception& error) {  // the end of input, or out of memory
    hw::print_error(error.what());
  }
  return start.finish(1);
}
