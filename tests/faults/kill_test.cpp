// SIGKILL, which no program can catch, in the middle of a 36-file batch of the built program.
// Each file's two bytes go in one write and its record line before it, so every file holds both
// old bytes or both new ones, and every changed file is in the record.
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

#include "missions/change_record.hpp"
#include "support/writing_scopes.hpp"

namespace hw::test {
namespace {

namespace fs = std::filesystem;

std::string read_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Starts the program in the current folder with `keys` waiting on its input.
pid_t start_program(const std::string& keys, const std::string& state_home) {
  int input[2];
  if (::pipe(input) != 0) throw std::runtime_error("pipe");
  if (::write(input[1], keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) {
    throw std::runtime_error("cannot type the keys");
  }
  ::close(input[1]);
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork");
  if (pid == 0) {
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(input[0], 0);
    ::dup2(null, 1);
    ::dup2(null, 2);
    ::setenv("XDG_STATE_HOME", state_home.c_str(), 1);
    ::execl(HANGARWRIGHT_BINARY, HANGARWRIGHT_BINARY, static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(input[0]);
  return pid;
}

// Kills the program once its record holds `lines` lines, or when it has ended.
void kill_after_lines(pid_t pid, const fs::path& record, std::size_t lines) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  int status = 0;
  while (std::chrono::steady_clock::now() < deadline && ::waitpid(pid, &status, WNOHANG) == 0) {
    struct stat info {};
    if (::stat(record.c_str(), &info) == 0 && info.st_size > 0) {
      const std::string text = read_text(record);
      if (static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) >= lines) break;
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

}  // namespace
}  // namespace hw::test
