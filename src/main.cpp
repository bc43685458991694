// Hangarwright: changes which craft the player flies, and whether it carries a tractor beam, in
// the mission files of the current directory.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "installs/install_search.hpp"
#include "missions/catalogue.hpp"
#include "missions/change_record.hpp"
#include "missions/mission_file_error.hpp"
#include "missions/platform_files.hpp"
#include "program/command_line.hpp"
#include "program/find_command.hpp"
#include "program/install_start.hpp"
#include "program/mission_list.hpp"
#include "program/program_start.hpp"
#include "program/record_commands.hpp"
#include "program/screen_loop.hpp"
#include "shell/confirm_and_write.hpp"
#include "shell/console.hpp"
#include "shell/random.hpp"
#include "terminal/platform_terminal.hpp"

namespace {

void print_error(const std::string& message) {
  std::fprintf(stderr, "hangarwright: %s\n", message.c_str());
}

// The current folder, named in the record and in messages.
std::string current_folder() {
  std::string folder;
  if (const auto error = hw::platform::current_folder(folder)) {
    throw std::runtime_error("cannot tell the current folder: " + error->reason);
  }
  return folder;
}

hw::ChangeRecord make_record(const hw::Command& command) {
  // Looking changes nothing, so it needs no record.
  const bool looks = command.action == hw::Action::list || command.action == hw::Action::history;
  if (command.no_record || looks) return {};
  return hw::ChangeRecord(hw::record_file_path().value_or(""), hw::new_run_id(), current_folder());
}

// After a file failure: what a stopped batch changed, and where a player who started the
// program in the wrong folder should start it (and where it looked for the game's installs).
void explain_failure(const hw::MissionFileError& error, const hw::ChangeRecord& record,
                     const std::string& looked_in) {
  if (const auto* stop = dynamic_cast<const hw::BatchStopped*>(&error)) {
    print_error(hw::batch_stop_text(*stop, record.keeps()));
  }
  if (error.missing() && hw::no_mission_here()) {
    print_error("none of the game's mission files is in " + current_folder() +
                ": run it in the game's mission folder, or name that folder with -C" +
                (looked_in.empty() ? "" : "; no install of the game was found in " + looked_in));
  }
}

// Every failure ends in one message on standard error and status 1.
int report_failure(const std::exception_ptr& failure, const hw::ChangeRecord& record,
                   const std::string& looked_in) {
  try {
    std::rethrow_exception(failure);
  } catch (const hw::MissionFileError& error) {
    print_error(error.what());
    explain_failure(error, record, looked_in);
  } catch (const std::exception& error) {
    print_error(error.what());
  }
  return 1;
}

// The menus, until the user leaves them or a file operation fails.
int play(hw::ChangeRecord& record, const std::string& looked_in) {
  hw::SeededRandom random(hw::seed_from_time_of_day());
  std::exception_ptr failure;
  {
    hw::StandardTerminal terminal = hw::standard_terminal();
    hw::Console console(terminal);
    hw::Session session{console, random, record};
    try {
      hw::run_screens(session);
    } catch (const std::exception&) {
      failure = std::current_exception();
      if (console.mid_line()) terminal.write("\r\n");
    }
    // Leaving this block gives the terminal back before any message is printed.
  }
  return failure ? report_failure(failure, record, looked_in) : 0;
}

// Standard output that cannot be written (a full disk, a closed pipe) is a failure, not success.
int print(const std::string& text, int status) {
  if (std::fputs(text.c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
    print_error(std::string("cannot write the output: ") + std::strerror(errno));
    return 1;
  }
  return status;
}

std::string record_text() {
  const std::optional<std::string> path = hw::record_file_path();
  std::string text;
  if (!path) return text;
  if (const auto error = hw::platform::read_whole_file(*path, text); error && !error->missing) {
    throw hw::RecordError(*path + ": cannot read: " + error->reason);
  }
  return text;
}

int run_action(const hw::Command& command, const std::string& looked_in) {
  hw::ChangeRecord record = make_record(command);
  try {
    switch (command.action) {
      case hw::Action::list: {
        const std::vector<hw::ListedMission> missions = hw::inspect_all_missions();
        return print(hw::format_mission_list(missions), hw::all_sound(missions) ? 0 : 1);
      }
      case hw::Action::history: {
        const hw::CommandOutput output = hw::history_of(record_text(), current_folder());
        return print(output.text, output.status);
      }
      case hw::Action::undo: {
        const hw::CommandOutput output =
            hw::undo_last_run(record_text(), current_folder(), record, command.dry_run);
        return print(output.text, output.status);
      }
      case hw::Action::restore_defaults: {
        const hw::CommandOutput output = hw::restore_defaults(record, command.dry_run);
        return print(output.text, output.status);
      }
      default:
        return play(record, looked_in);
    }
  } catch (const hw::MissionFileError&) {
    return report_failure(std::current_exception(), record, looked_in);
  }
}

int run(const std::vector<std::string>& words) {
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
    if (const auto error = hw::platform::change_folder(directory)) {
      print_error("cannot work in " + hw::quoted(directory) + ": " + error->reason);
      return 2;
    }
  }
  // Started elsewhere, the program looks for the game's installs first.
  std::string looked_in;
  if (command.action == hw::Action::play && command.directories.empty()) {
    const hw::InstallStart start = hw::start_in_an_install();
    if (start.aborted) return 0;
    looked_in = start.looked_in;
  }
  return run_action(command, looked_in);
}

}  // namespace

int main(int argc, char** argv) {
  // For the whole run, messages included; on POSIX it first opens any closed standard
  // descriptor on /dev/null, so no mission file can become standard error.
  const hw::ProgramStart start(argc, argv);
  try {
    return start.finish(run(start.arguments()));
  } catch (const std::exception& error) {  // out of memory, or a failure outside the menus
    print_error(error.what());
    return start.finish(1);
  }
}
