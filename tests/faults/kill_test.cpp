// SIGKILL, which no program can catch, in the middle of a 36-file batch of the built program, and
// of its --undo and --redo. Each file's two bytes go in one write and its record line before it,
// so every file holds both old bytes or both new ones, and every changed file is in the record;
// and --undo, repeated until it has nothing left, gives back every byte.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "missions/change_record.hpp"
#include "support/file_text.hpp"
#include "support/started_program.hpp"
#include "support/writing_scopes.hpp"

namespace hw::test {
namespace {

namespace fs = std::filesystem;

// Starts the program in the current folder with `arguments` and `keys` waiting on its input; its
// standard output goes to `output` when given.
pid_t start_program(const std::string& keys, const std::string& state_home,
                    const std::vector<std::string>& arguments = {},
                    const std::string& output = "/dev/null") {
  return start_program(ProgramStart{.arguments = arguments,
                                    .keys = keys,
                                    .output = output,
                                    .state_home = state_home,
                                    .folder = {}});
}

std::size_t line_count(const fs::path& record) {
  const std::string text = read_text(record);
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// Kills the program once its record holds `lines` lines, or when it has ended.
void kill_after_lines(pid_t pid, const fs::path& record, std::size_t lines) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  int status = 0;
  while (std::chrono::steady_clock::now() < deadline && ::waitpid(pid, &status, WNOHANG) == 0) {
    struct stat info {};
    if (::stat(record.c_str(), &info) == 0 && info.st_size > 0) {
      if (line_count(record) >= lines) break;
    }
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, &status, 0);
}

TEST(Kill, EveryFileIsWholeWhereverSigkillLands) {
  const WritingScope& row = writing_scope(Scope::all_battles);
  std::size_t stopped_midway = 0;
  for (std::size_t trial = 0; trial < 60; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    MissionFolder folder;
    mark_old_bytes(folder, row);
    const fs::path state = folder.path() / "state";
    const fs::path record = state / "hangarwright" / "changes.tsv";
    kill_after_lines(start_program(row.keys + " ", state.string()), record, trial % 36);

    const std::vector<RecordedChange> recorded = parse_record(read_text(record));
    std::size_t written = 0;
    for (std::size_t i = 0; i < row.files.size(); ++i) {
      const std::string& name = row.files[i];
      const Bytes bytes = folder.read(name);
      const std::uint8_t craft = bytes.at(craft_offset(name));
      const std::uint8_t beam = bytes.at(craft_offset(name) + 4);
      const bool old_bytes = craft == old_byte && beam == old_byte;
      const bool new_bytes = ShipSetting{craft, beam} == row.setting;
      EXPECT_TRUE(old_bytes || new_bytes) << name << ": " << int{craft} << ", " << int{beam};
      if (!new_bytes) continue;
      ++written;
      EXPECT_TRUE(std::any_of(recorded.begin(), recorded.end(),
                              [&](const RecordedChange& c) { return c.file == name; }))
          << name << " was changed without a record of it";
    }
    if (written > 0 && written < row.files.size()) ++stopped_midway;
  }
  // The kills must have landed inside batches for the check to mean anything.
  EXPECT_GT(stopped_midway, 0u);
}

// Runs the program with `arguments` to its end; what it printed.
std::string run_to_end(const fs::path& state, const std::vector<std::string>& arguments) {
  const std::string output = (state / "out.txt").string();
  int status = 0;
  ::waitpid(start_program("", state.string(), arguments, output), &status, 0);
  return read_text(output);
}

// SIGKILL lands in an edit, an undo or a redo, wherever it falls; then --undo, repeated, ends
// within as many calls as there are steps, and every byte is as it was. A redo killed part-way
// is finished by the next --redo.
TEST(Kill, UndoGivesBackEveryByteWhereverSigkillLandsInAStep) {
  const WritingScope& row = writing_scope(Scope::all_battles);
  std::size_t stopped_midway = 0;
  for (std::size_t trial = 0; trial < 30; ++trial) {
    const char* kinds[] = {"edit", "undo", "redo"};
    const std::string kind = kinds[trial % 3];
    SCOPED_TRACE("trial " + std::to_string(trial) + ", killed in the " + kind);
    MissionFolder folder;
    mark_old_bytes(folder, row);
    const auto original = folder.snapshot();
    const fs::path state = folder.path() / "state";
    const fs::path record = state / "hangarwright" / "changes.tsv";
    fs::create_directories(state);
    const std::size_t at = 1 + (trial * 7) % 38;  // lines into the step
    if (kind == "edit") {
      kill_after_lines(start_program(row.keys + " ", state.string()), record, at);
    } else {
      ::waitpid(start_program(row.keys + " ", state.string()), nullptr, 0);
      if (kind == "redo") run_to_end(state, {"--undo"});
      const std::size_t before = line_count(record);
      kill_after_lines(start_program("", state.string(), {"--" + kind}), record, before + at);
      if (kind == "redo") {
        const std::string redo = run_to_end(state, {"--redo"});
        EXPECT_EQ(folder.snapshot(), [&] {
          auto edited = original;
          for (const std::string& name : row.files) {
            edited[name].at(craft_offset(name)) = row.setting.craft;
            edited[name].at(craft_offset(name) + 4) = row.setting.beam;
          }
          edited.erase("state");
          return edited;
        }()) << redo;
      }
    }
    EXPECT_EQ(read_record(read_text(record)).skipped, 0u);
    if (kind != "redo" &&
        run_to_end(state, {"--history"}).find("(stopped part-way)") != std::string::npos) {
      ++stopped_midway;
    }
    const std::size_t steps = line_count(record);  // far more lines than steps
    for (std::size_t calls = 0;; ++calls) {
      ASSERT_LT(calls, steps) << "--undo does not end";
      if (run_to_end(state, {"--undo"}).find("nothing left to undo") != std::string::npos) break;
    }
    auto now = folder.snapshot();
    auto then = original;
    for (auto* files : {&now, &then}) {
      std::erase_if(*files, [](const auto& entry) { return !entry.first.ends_with(".TIE"); });
    }
    EXPECT_EQ(now, then);
  }
  // The kills must have landed inside steps for the checks to mean anything.
  EXPECT_GT(stopped_midway, 3u);
}

}  // namespace
}  // namespace hw::test
