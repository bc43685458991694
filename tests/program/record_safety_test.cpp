// The change record through the built program, tried as someone who would turn it against its
// user and as a careless player: links, loose permissions, a pipe in its place, copies of the
// program writing and trimming at once.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "missions/change_record.hpp"
#include "support/file_text.hpp"
#include "support/mission_folder.hpp"
#include "support/record_text.hpp"
#include "support/run_program.hpp"
#include "support/temporary_folder.hpp"

namespace hw::test {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view edit_all_battles = "1A6YY ";

// A state home of the test's own while it lives: XDG_STATE_HOME points at it.
class StateHome {
 public:
  StateHome() : path_(make_temporary_folder("hangarwright-home")), previous_(getenv_text()) {
    ::setenv("XDG_STATE_HOME", path_.c_str(), 1);
  }
  ~StateHome() {
    ::setenv("XDG_STATE_HOME", previous_.c_str(), 1);
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  StateHome(const StateHome&) = delete;
  StateHome& operator=(const StateHome&) = delete;

  fs::path folder() const { return path_ / "hangarwright"; }
  fs::path record() const { return folder() / "changes.tsv"; }
  // The record's folder made as the program makes it.
  void make_folder() const {
    fs::create_directory(folder());
    fs::permissions(folder(), fs::perms::owner_all);
  }

 private:
  static std::string getenv_text() {
    const char* value = std::getenv("XDG_STATE_HOME");
    return value == nullptr ? std::string() : value;
  }
  fs::path path_;
  std::string previous_;
};

// Each way a change could follow, and a look.
const std::vector<std::vector<std::string>> commands = {{}, {"--undo"}, {"--redo"}, {"--history"}};

ProgramResult run(const std::vector<std::string>& arguments) {
  if (arguments.empty()) return run_hangarwright_with_keys(edit_all_battles);
  return run_hangarwright(arguments);
}

// A link at the record's place is never followed: what it points at is neither read nor written,
// and nothing is changed.
TEST(RecordSafety, ALinkAtTheRecordIsRefusedAndItsTargetUntouched) {
  MissionFolder folder;
  const auto original = folder.snapshot();
  StateHome home;
  home.make_folder();
  const fs::path victim = home.folder().parent_path() / "victim";
  std::ofstream(victim, std::ios::binary) << "keep\n";
  fs::create_symlink(victim, home.record());
  for (const auto& arguments : commands) {
    SCOPED_TRACE(arguments.empty() ? "the menus" : arguments[0]);
    const ProgramResult r = run(arguments);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(": it is a symbolic link, which the record never follows"),
              std::string::npos)
        << r.err;
    if (arguments.empty()) {
      EXPECT_EQ(r.out, "") << "a screen was drawn";
    }
    EXPECT_EQ(read_text(victim), "keep\n");
    EXPECT_EQ(folder.snapshot(), original);
  }
}

// A record folder others may use, or a record someone else owns or others may write, is refused
// with the command that mends it, before anything is changed.
TEST(RecordSafety, ARecordOthersCouldReadOrChangeIsRefusedWithTheMend) {
  const struct {
    const char* label;
    fs::perms folder_mode;
    fs::perms record_mode;
    bool record_owned_by_another;
    std::string words;
  } cases[] = {
      {"a folder of mode 0755", fs::perms(0755), fs::perms(0600), false, "run chmod 700 "},
      {"a record of mode 0666", fs::perms(0700), fs::perms(0666), false, "run chmod 600 "},
      {"a record of another user", fs::perms(0700), fs::perms(0600), true,
       "it belongs to another user"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // The last case: only root can give a file to another user.
    if (c.record_owned_by_another && ::geteuid() != 0)
      GTEST_SKIP() << "only root can give the record to another user, and this run is not root";
    MissionFolder folder;
    const auto original = folder.snapshot();
    StateHome home;
    home.make_folder();
    const std::string line = older_line({"2026-12-23T20:15:02Z",
                                         "old",
                                         folder.path().string(),
                                         "B1M1FM.TIE",
                                         509,
                                         {5, 0},
                                         {9, 1},
                                         RunKind::edit,
                                         {}});
    std::ofstream(home.record(), std::ios::binary) << line;
    fs::permissions(home.folder(), c.folder_mode);
    fs::permissions(home.record(), c.record_mode);
    if (c.record_owned_by_another) {
      ASSERT_EQ(::chown(home.record().c_str(), 65534, 65534), 0);
    }
    for (const auto& arguments : commands) {
      SCOPED_TRACE(arguments.empty() ? "the menus" : arguments[0]);
      const ProgramResult r = run(arguments);
      EXPECT_EQ(r.status, 1);
      EXPECT_NE(r.err.find(c.words), std::string::npos) << r.err;
      EXPECT_EQ(folder.snapshot(), original);
      EXPECT_EQ(read_text(home.record()), line);
    }
    // Mended as told, the record is used again.
    fs::permissions(home.folder(), fs::perms(0700));
    fs::permissions(home.record(), fs::perms(0600));
    ASSERT_EQ(::chown(home.record().c_str(), ::geteuid(), ::getegid()), 0);
    EXPECT_EQ(run_hangarwright({"--history"}).status, 0);
  }
}

// A pipe at the record's place is refused at once, by every command: nothing waits on it.
TEST(RecordSafety, APipeAtTheRecordIsRefusedAtOnce) {
  MissionFolder folder;
  const auto original = folder.snapshot();
  StateHome home;
  home.make_folder();
  ASSERT_EQ(::mkfifo(home.record().c_str(), 0600), 0);
  for (const auto& arguments : commands) {
    SCOPED_TRACE(arguments.empty() ? "the menus" : arguments[0]);
    const ProgramResult r =
        arguments.empty()
            ? run_program(HANGARWRIGHT_BINARY, {}, std::chrono::seconds(5), edit_all_battles)
            : run_program(HANGARWRIGHT_BINARY, arguments, std::chrono::seconds(5));
    EXPECT_EQ(r.status, 1) << "-1 is a program that hung";
    EXPECT_NE(r.err.find("it is not a regular file"), std::string::npos) << r.err;
    EXPECT_EQ(folder.snapshot(), original);
  }
}

// Copies of the program writing at once, while each first trims a record grown too long: every
// copy's every line is kept, whole.
TEST(RecordSafety, CopiesAppendingAndTrimmingAtOnceLoseNoLine) {
  StateHome home;
  home.make_folder();
  std::vector<std::unique_ptr<MissionFolder>> owned;
  for (int i = 0; i < 4; ++i) owned.push_back(std::make_unique<MissionFolder>());
  for (int round = 0; round < 5; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    std::string old;
    for (int run = 0; old.size() <= ChangeRecord::trim_above_bytes; ++run) {
      old += older_line({"2026-01-01T00:00:00Z",
                         "old" + std::to_string(run),
                         "/elsewhere",
                         "B1M1FM.TIE",
                         509,
                         {5, 0},
                         {9, 1},
                         RunKind::edit,
                         {}});
    }
    std::ofstream(home.record(), std::ios::binary | std::ios::trunc) << old;
    std::string script;
    for (const auto& folder : owned) {
      script += "(cd '" + folder->path().string() + "' && printf '" +
                std::string(edit_all_battles) + "' | '" HANGARWRIGHT_BINARY "' >/dev/null 2>&1) & ";
    }
    script += "wait";
    ASSERT_EQ(run_program("/bin/sh", {"-c", script}).status, 0);
    const std::string text = read_text(home.record());
    const RecordReading reading = read_record(text);
    EXPECT_EQ(reading.skipped, 0u);
    EXPECT_LT(text.size(), ChangeRecord::trim_above_bytes);
    for (const auto& folder : owned) {
      EXPECT_EQ(std::count_if(reading.lines.begin(), reading.lines.end(),
                              [&](const RecordLine& line) {
                                return line.type == LineType::file &&
                                       line.folder == folder->path().string();
                              }),
                36)
          << folder->path();
    }
  }
}

// A copy that finds the record locked by another waits, and says so after a second.
TEST(RecordSafety, ACopyWaitingForTheRecordSaysSo) {
  MissionFolder folder;
  StateHome home;
  ASSERT_EQ(run_hangarwright_with_keys(edit_all_battles).err, "hangarwright: end of input\n");
  const std::string script = "flock '" + home.record().string() + "' sleep 2 & sleep 0.3; '" +
                             HANGARWRIGHT_BINARY + "' --undo; wait";
  const ProgramResult r = run_program("/bin/sh", {"-c", script}, std::chrono::seconds(20));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("hangarwright: waiting for another copy of the program to finish with " +
                       home.record().string() + " (Ctrl-C stops)\n"),
            std::string::npos)
      << r.err;
  EXPECT_NE(r.out.find("Taking back step "), std::string::npos) << r.out;
}

}  // namespace
}  // namespace hw::test
