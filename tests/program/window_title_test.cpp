// The terminal window's title while the menus run: set once the menus start, naming the folder
// and its edition, and given back on every way out, the terminal's kept title shown again.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "sample_missions.hpp"
#include "support/install_home.hpp"
#include "support/mission_folder.hpp"
#include "support/pty_program.hpp"

namespace hw::test {
namespace {

namespace fs = std::filesystem;

const std::string keep = "\x1b[22;0t\x1b]2;";
const std::string give_back = "\x1b[23;0t";

// The title shown: what comes between the sequence that keeps the old one and its end.
std::string title_in(const std::string& output) {
  const std::size_t start = output.find(keep);
  if (start == std::string::npos) return {};
  const std::size_t end = output.find("\x1b\\", start);
  return output.substr(start + keep.size(), end - start - keep.size());
}

int count(const std::string& output, const std::string& bytes) {
  int n = 0;
  for (std::size_t at = output.find(bytes); at != std::string::npos;
       at = output.find(bytes, at + 1)) {
    ++n;
  }
  return n;
}

// Every way out gives the kept title back once, after the last screen and before the colours.
TEST(WindowTitle, IsShownWhileTheMenusRunAndGivenBackOnEveryWayOut) {
  const struct {
    const char* name;
    const char* keys;  // or
    int sig;
    Ending ending;
  } cases[] = {
      {"E", "E", 0, exited(0)},
      {"Ctrl-C", "\x03", 0, killed_by(SIGINT)},
      {"SIGTERM", nullptr, SIGTERM, killed_by(SIGTERM)},
      {"a file that cannot be read", "111", 0, exited(1)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MissionFolder folder;
    fs::remove(folder.path() / "B1M1FM.TIE");
    fs::create_directory(folder.path() / "B1M1FM.TIE");
    PtyProgram program(folder.path());
    program.wait_idle();
    EXPECT_EQ(
        title_in(program.output()),
        "hangarwright \xE2\x80\x94 1994 floppy edition \xE2\x80\x94 " + folder.path().string());
    EXPECT_EQ(program.output().find(keep), 0u) << "before the first screen";
    EXPECT_EQ(count(program.output(), give_back), 0);
    if (c.keys != nullptr) program.send(c.keys);
    if (c.sig != 0) program.signal(c.sig);
    EXPECT_EQ(program.wait_exit(), c.ending);
    const std::string& output = program.output();
    EXPECT_EQ(count(output, give_back), 1);
    EXPECT_EQ(count(output, "\x18"), 0) << "no sequence was cut short";
    const std::size_t given_back = output.find(give_back);
    EXPECT_LT(output.rfind("\x1b[0;"), given_back) << "after the last colour of a screen";
    EXPECT_LT(given_back, output.rfind("\x1b[0m\x1b[?25h"));
  }
}

// Ctrl-Z gives the kept title back to the shell; continued, the program shows its own again.
TEST(WindowTitle, IsGivenBackWhileStoppedAndShownAgainOnceContinued) {
  MissionFolder folder;
  PtyProgram program(folder.path(), {.job_control = true});
  program.wait_idle();
  program.send("\x1a");
  program.wait_stopped();
  EXPECT_EQ(count(program.output(), give_back), 1);
  const std::size_t stopped = program.output().size();
  program.signal(SIGCONT);
  program.wait_idle();
  EXPECT_EQ(title_in(program.output().substr(stopped)), title_in(program.output()));
  program.send("E");
  EXPECT_EQ(program.wait_exit(), exited(0));
  EXPECT_EQ(count(program.output(), give_back), 2);
}

// The edition as --find names it, the install's store when the program found it, and a
// terminal that takes no title sent none.
TEST(WindowTitle, NamesTheEditionAndTheStoreAndOnlyGoesWhereItIsTaken) {
  MissionFolder holder(false);
  const fs::path missions = holder.path() / "MISSION";
  sample::write_sample_missions(missions, Edition::thirteen_battles);
  {
    PtyProgram program(missions);
    program.wait_idle();
    EXPECT_EQ(title_in(program.output()),
              "hangarwright \xE2\x80\x94 1995 CD edition \xE2\x80\x94 " + missions.string());
  }
  { std::ofstream(holder.path() / "tie95.exe") << "MZ"; }
  {
    PtyProgram program(missions);
    program.wait_idle();
    EXPECT_EQ(title_in(program.output()),
              "hangarwright \xE2\x80\x94 1998 Windows edition \xE2\x80\x94 " + missions.string());
  }
  for (const char* term : {"linux", "vt100"}) {
    SCOPED_TRACE(term);
    PtyOptions options;
    options.term = term;
    PtyProgram program(missions, options);
    program.wait_idle();
    program.send("E");
    EXPECT_EQ(program.wait_exit(), exited(0));
    for (const char* sequence : {"\x1b]", "\x1b[22;0t", "\x1b[23;0t"}) {
      EXPECT_EQ(program.output().find(sequence), std::string::npos);
    }
  }

  InstallHome home;
  home.add_steam_game();
  MissionFolder empty(false);
  PtyProgram program(empty.path());
  program.wait_idle();
  EXPECT_EQ(title_in(program.output()), "") << "not while the chooser shows";
  program.press("3");
  EXPECT_EQ(title_in(program.output()),
            "hangarwright \xE2\x80\x94 Steam, 1998 Windows edition \xE2\x80\x94 "
            "\xE2\x80\xA6/remastered/MISSION");
}

}  // namespace
}  // namespace hw::test
