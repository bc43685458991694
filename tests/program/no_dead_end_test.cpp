// With nothing of the game to work on, the program ends at once with one message instead of
// showing menus that lead nowhere; where it cannot draw, it draws nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/install_home.hpp"
#include "support/mission_folder.hpp"
#include "support/pty_program.hpp"
#include "support/run_program.hpp"

namespace hw::test {
namespace {

namespace fs = std::filesystem;

TEST(NoDeadEnd, NoFileOfTheGameIsOneLineAndStatus1) {
  InstallHome home;  // holds no install
  MissionFolder empty(false);
  const std::string here = empty.path().string();
  const std::string no_file = "hangarwright: none of the game's mission files is in " + here +
                              ": run it in the game's mission folder, or name that folder with -C";
  const std::string looked = "; no install of the game was found in ~/.local/share/Steam, ";
  struct Case {
    std::vector<std::string> arguments;
    bool searched;
  };
  const Case cases[] = {
      {{}, true},
      {{"-C", here}, false},  // the player's own choice of folder: nothing is searched
      {{"--restore-defaults"}, false},
      {{"restore-defaults", "--dry-run"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.empty() ? "menus" : c.arguments.front());
    const ProgramResult r = run_program(HANGARWRIGHT_BINARY, c.arguments, std::chrono::seconds(60),
                                        std::string_view("111"));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    ASSERT_TRUE(r.err.starts_with(no_file)) << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    EXPECT_EQ(r.err.find(looked) != std::string::npos, c.searched) << r.err;
    EXPECT_EQ(r.err.ends_with(" (see --find)\n"), c.searched) << r.err;
  }
}

TEST(NoDeadEnd, OnATerminalNothingIsDrawnAndTheTerminalIsAsItWas) {
  InstallHome home;
  MissionFolder empty(false);
  PtyProgram program(empty.path());
  EXPECT_EQ(program.wait_exit(), exited(1));
  EXPECT_EQ(settings_difference(PtyProgram::starting_settings(), program.settings()), "");
  EXPECT_TRUE(program.screen().row_text(1).starts_with(
      "hangarwright: none of the game's mission files is in "));
  EXPECT_EQ(program.screen().text().find("Main Menu"), std::string::npos);
}

// Several folders found and no place to draw the chooser: listed as --find lists them, with the
// way to choose, and status 2.
TEST(NoDeadEnd, SeveralInstallsWithoutATerminalAreListed) {
  InstallHome home;
  home.add_steam_game();
  MissionFolder empty(false);
  const ProgramResult found = run_hangarwright({"--find"});
  ASSERT_EQ(found.status, 0);
  const std::string choose =
      "hangarwright: found 3 mission folders of the game; choose one with -C "
      "FOLDER\n";

  const ProgramResult piped = run_hangarwright({});
  EXPECT_EQ(piped.status, 2);
  EXPECT_EQ(piped.out, found.out);
  EXPECT_EQ(piped.err,
            "hangarwright: standard output is not a terminal: the chooser of mission folders is "
            "not drawn\n" +
                choose);

  PtyOptions dumb;
  dumb.term = "dumb";
  PtyProgram program(empty.path(), dumb);
  EXPECT_EQ(program.wait_exit(), exited(2));
  EXPECT_EQ(program.screen().row_text(1),
            "hangarwright: this terminal (TERM=dumb) cannot show the screens");
  const std::string text = program.screen().text();
  EXPECT_EQ(text.find("The game's mission folders found"), std::string::npos) << text;
  for (const char* line :
       {"classic/MISSION", "remastered/MISSION", "Steam, 1998 Windows edition"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
  }
  EXPECT_NE(text.find("choose one with -C FOLDER"), std::string::npos) << text;
}

}  // namespace
}  // namespace hw::test
