// Hangarwright: changes which craft the player flies, and whether it carries a tractor beam, in
// the mission files of the current directory.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "installs/install_search.hpp"
#include "missions/catalogue.hpp"
#include "missions/change_record.hpp"
#include "missions/file_system.hpp"
#include "missions/mission_file_error.hpp"
#include "program/command_line.hpp"
#include "program/find_command.hpp"
#include "program/install_start.hpp"
#include "program/mission_list.hpp"
#include "program/program_start.hpp"
#include "program/quoted_argument.hpp"
#include "program/record_commands.hpp"
#include "program/screen_loop.hpp"
#include "program/undo_redo.hpp"
#include "shell/confirm_and_write.hpp"
#include "shell/console.hpp"
#include "shell/random.hpp"
#include "terminal/platform_terminal.hpp"
#include "terminal/screen_place.hpp"

namespace {

void print_error(const std::string& message) {
  std::fprintf(stderr, "hangarwright: %s\n", message.c_str());
}

constexpr std::string_view no_folder = "cannot tell the current folder";

// The current folder, named in the record and in messages.
std::string current_folder(hw::FileSystem& files) {
  hw::Result<std::string> folder = files.current_folder();
  if (!folder.ok()) {
    throw hw::MissionFileError(hw::FailedFile::mission, "", std::string(no_folder),
                               folder.refusal().reason);
  }
  return std::move(folder.value());
}

hw::ChangeRecord make_record(hw::FileSystem& files, const hw::Command& command) {
  // Looking changes nothing, so it needs no record.
  const bool looks = command.action == hw::Action::list || command.action == hw::Action::history ||
                     command.dry_run;
  if (command.no_record || looks) return {};
  hw::ChangeRecord record(files, hw::record_file_path(), current_folder(files));
  // The menus show a wait on the screen (confirm_and_write); a command tells it on standard error.
  record.set_wait_notice([](bool waiting, std::string_view path) {
    if (waiting) {
      print_error("waiting for another copy of the program to finish with " + std::string(path) +
                  " (Ctrl-C stops)");
    }
  });
  return record;
}

// A record that cannot be used is told before anything is shown or changed, with the way to go
// on without it. False when it cannot.
bool record_usable(hw::ChangeRecord& record) {
  try {
    record.check();
    return true;
  } catch (const hw::MissionFileError& error) {
    if (error.kind() != hw::FailedFile::record) throw;
    print_error(error.what());
    print_error(
        "nothing was changed; mend the record, or run with --no-record to change files without "
        "it (--undo cannot take those changes back)");
    return false;
  }
}

// A file failure's message; then what a stopped batch changed, and where a player who started
// the program in the wrong folder should start it (and where it looked for the game's installs).
void report_failure(const hw::MissionFileError& error, hw::FileSystem& files,
                    const std::string& looked_in) {
  const std::optional<hw::BatchProgress>& batch = error.batch();
  // A batch that changed every file and then could not force the record to the disk: the change
  // stands, and is told first.
  const bool stands = batch && batch->changed == batch->total;
  if (stands) print_error(hw::batch_stop_text(*batch));
  print_error(error.what());
  if (batch && !stands) print_error(hw::batch_stop_text(*batch));
  if (!error.missing() || !hw::no_mission_here(files)) return;
  const hw::Result<std::string> folder = files.current_folder();
  if (!folder.ok()) {
    print_error(std::string(no_folder) + ": " + folder.refusal().reason);
    return;
  }
  print_error("none of the game's mission files is in " + folder.value() +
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
  if (place != hw::ScreenPlace::terminal) print_error(std::string(hw::screen_place_message(place)));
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

// Standard output that cannot be written (a full disk, a closed pipe) is a failure, not success.
int print(const std::string& text, int status) {
  if (std::fputs(text.c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
    print_error(std::string("cannot write the output: ") + std::strerror(errno));
    return 1;
  }
  return status;
}

// Skipped lines of the record first, then what the command did, then the record's failure
// that stopped it.
int print(const hw::CommandOutput& output) {
  if (!output.warning.empty()) print_error(output.warning);
  const int status = print(output.text, output.status);
  if (!output.failure.empty()) print_error(output.failure);
  return status;
}

// The record's text; none when there is no record yet.
std::string record_text(hw::FileSystem& files) {
  const std::optional<std::string> path = hw::record_file_path();
  if (!path) return {};
  hw::Result<std::string> text = files.read_whole_file(*path);
  if (text.ok()) return std::move(text.value());
  if (text.refusal().missing) return {};
  throw hw::MissionFileError(hw::FailedFile::record, *path, "cannot read", text.refusal().reason);
}

// The record's text for --undo and --redo: read under the record's lock, held until the command
// ends, when the command may change files.
std::string text_for_change(hw::FileSystem& files, hw::ChangeRecord& record) {
  return record.keeps() ? record.text() : record_text(files);
}

// `edition` is that of the folder's files, for the menus.
int run_action(hw::FileSystem& files, const hw::Command& command, hw::Edition edition) {
  hw::ChangeRecord record = make_record(files, command);
  if (!record_usable(record)) return 1;
  const std::string path = hw::record_file_path().value_or(std::string());
  switch (command.action) {
    case hw::Action::list: {
      const std::vector<hw::ListedMission> missions = hw::inspect_all_missions(files);
      return print(hw::format_mission_list(missions, current_folder(files)),
                   hw::all_sound(missions) ? 0 : 1);
    }
    case hw::Action::history:
      return print(hw::history_of({record_text(files), path}, current_folder(files)));
    case hw::Action::undo: {
      const std::string text = text_for_change(files, record);
      return print(
          hw::undo_last_step(files, {text, path}, current_folder(files), record, command.dry_run));
    }
    case hw::Action::redo: {
      const std::string text = text_for_change(files, record);
      return print(
          hw::redo_last_undo(files, {text, path}, current_folder(files), record, command.dry_run));
    }
    case hw::Action::restore_defaults:
      return print(hw::restore_defaults(files, record, command.dry_run));
    default:
      return play(files, record, edition);
  }
}

// `looked_in` is where the search for installs looked when it found none, for the messages.
int run(hw::FileSystem& files, const std::vector<std::string>& words, std::string& looked_in) {
  const std::vector<std::string_view> arguments(words.begin(), words.end());
  const auto parsed = hw::parse_command_line(arguments);
  if (const auto* error = std::get_if<hw::UsageError>(&parsed)) {
    std::fputs(hw::usage_error_text(*error).c_str(), stderr);
    return 2;
  }
  const hw::Command& command = std::get<hw::Command>(parsed);
  if (command.action == hw::Action::help) return print(hw::help_text(), 0);
  if (command.action == hw::Action::version) return print(hw::version_text(), 0);
  if (command.action == hw::Action::find) {
    const hw::FindOutput found = hw::find_output(hw::installs::find_installs_here());
    if (!found.error.empty()) print_error(found.error);
    return print(found.text, found.status);
  }

  for (const std::string& directory : command.directories) {
    if (const hw::Status entered = files.change_folder(directory); !entered.ok()) {
      print_error("cannot work in " + hw::quoted(directory) + ": " + entered.refusal().reason);
      return 2;
    }
  }
  if (command.directories.empty() && (command.action == hw::Action::undo ||
                                      command.action == hw::Action::redo ||
                                      command.action == hw::Action::history)) {
    (void)hw::enter_newest_step_folder(files, record_text(files));
  }
  // The folder is read once for the menus: which edition its files are, and, started elsewhere
  // without -C, whether it holds them at all, else the program looks for the game's installs.
  std::vector<std::string> names;
  if (command.action == hw::Action::play) {
    names = files.folder_names();
    if (command.directories.empty() && !hw::holds_a_mission(names)) {
      const hw::InstallStart start = hw::start_in_an_install(files);
      if (start.aborted) return 0;
      looked_in = start.looked_in;
      if (start.entered) names = files.folder_names();
    }
  }
  return run_action(files, command, hw::edition_of(names));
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
    print_error(error.what());
  }
  return start.finish(1);
}
