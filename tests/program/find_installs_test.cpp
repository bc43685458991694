// The built program and the game's installs: --find's lines and statuses on a real tree with
// links, the chooser when it starts elsewhere, the one folder found taken at once, and the note
// of where it looked when it found nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/install_home.hpp"
#include "support/mission_folder.hpp"
#include "support/pty_program.hpp"
#include "support/run_program.hpp"

namespace hw::test {
namespace {

namespace fs = std::filesystem;

std::string lines_of(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// The craft and beam bytes of battle 1 mission 1 (positions 509 and 513).
std::pair<int, int> first_mission_setting(const fs::path& folder) {
  std::ifstream in(folder / "B1M1FM.TIE", std::ios::binary);
  const Bytes bytes{std::istreambuf_iterator<char>(in), {}};
  return {bytes.at(508), bytes.at(512)};
}

TEST(FindInstalls, FindListsEachMissionFolderOnceThroughLinksAndLoops) {
  InstallHome home;
  const fs::path game = home.add_steam_game();
  // The store's second name for its root, and a loop inside the install.
  fs::create_directories(home.path() / ".steam");
  fs::create_directory_symlink(home.path() / ".local/share/Steam", home.path() / ".steam/steam");
  fs::create_directory_symlink(game, game / "classic/back");
  MissionFolder empty(false);

  const ProgramResult r = run_hangarwright({"--find"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            lines_of({(game / "classic/MISSION").string() + "\tSteam, 1994 floppy edition",
                      (game / "collectors_cd/MISSION").string() + "\tSteam, 1995 CD edition",
                      (game / "remastered/MISSION").string() + "\tSteam, 1998 Windows edition"}));
  EXPECT_EQ(r.err, "");
}

TEST(FindInstalls, FindingNothingSaysWhereItLooked) {
  InstallHome home;
  const ProgramResult r = run_hangarwright({"--find"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err,
            "hangarwright: no install of the game found; looked in " +
                (home.path() / ".local/share/Steam").string() + ", " +
                (home.path() / ".steam/steam").string() + ", " +
                (home.path() / ".var/app/com.valvesoftware.Steam/.local/share/Steam").string() +
                ", " + (home.path() / "GOG Games").string() + ", " +
                (home.path() / ".wine").string() +
                " and the Proton prefixes of the Steam libraries\n");
}

TEST(FindInstalls, OneFolderFoundIsNamedAndWorkedIn) {
  InstallHome home;
  const fs::path gog = home.path() / "GOG Games/Star Wars TIE Fighter/data/noarch/data/MISSION";
  home.add_mission_folder(gog, false);
  MissionFolder empty(false);

  // Battle 1 mission 1 made a TIE Defender with a tractor beam.
  const ProgramResult r = run_hangarwright_with_keys("1116YY EEEE");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err,
            "hangarwright: working in " + gog.string() +
                " (GOG, 1994 floppy edition)\n"
                "hangarwright: standard output is not a terminal: the screens are written to it\n");
  EXPECT_EQ(first_mission_setting(gog), std::make_pair(9, 1));
  EXPECT_TRUE(fs::is_empty(empty.path()));
}

TEST(FindInstalls, NothingFoundTheMissingFileSaysWhereItLooked) {
  InstallHome home;
  MissionFolder empty(false);
  const ProgramResult searched = run_hangarwright_with_keys("111");
  EXPECT_EQ(searched.status, 1);
  EXPECT_NE(searched.err.find(": run it in the game's mission folder, or name that folder with -C"
                              "; no install of the game was found in " +
                              (home.path() / ".local/share/Steam").string()),
            std::string::npos)
      << searched.err;

  // Named with -C, the folder is the player's choice: no search is made, and none is told.
  const ProgramResult named = run_program(HANGARWRIGHT_BINARY, {"-C", "."},
                                          std::chrono::seconds(60), std::string_view("111"));
  EXPECT_EQ(named.status, 1);
  EXPECT_NE(named.err.find("name that folder with -C\n"), std::string::npos) << named.err;
  EXPECT_EQ(named.err.find("install"), std::string::npos) << named.err;
}

TEST(FindInstalls, TheChooserOffersEveryFolderAndWorksInTheOneChosen) {
  InstallHome home;
  const fs::path game = home.add_steam_game();
  MissionFolder empty(false);
  PtyProgram program(empty.path());
  program.wait_idle();
  EXPECT_EQ(program.screen().text(),
            "TIE Fighter - Hangarwright\n"
            "\n"
            "The game's mission folders found:\n"
            "---------------------------------\n"
            "1) Steam, 1994 floppy edition: /tmp/\xE2\x80\xA6"
            "mmon/STAR WARS Tie Fighter/classic/MISSION\n"
            "2) Steam, 1995 CD edition: /tmp/\xE2\x80\xA6"
            "on/STAR WARS Tie Fighter/collectors_cd/MISSION\n"
            "3) Steam, 1998 Windows edition: /tmp/\xE2\x80\xA6"
            "/STAR WARS Tie Fighter/remastered/MISSION\n"
            "E) Abort\n"
            "\n"
            "Enter Selection:\n");
  program.press("9");  // offered to nobody: nothing happens
  program.press("3");
  EXPECT_EQ(program.screen().row_text(7), "Main Menu:");
  // A 13-battle folder: battle 1 is "1" and Enter, as "1" waits for battles 10 to 13.
  for (const char* key : {"1", "1", "\r", "1", "6", "Y", "Y", " ", "E", "E", "E"}) {
    program.press(key);
  }
  program.send("E");
  EXPECT_EQ(program.wait_exit(), exited(0));
  EXPECT_EQ(first_mission_setting(game / "remastered/MISSION"), std::make_pair(9, 1));
  EXPECT_EQ(first_mission_setting(game / "classic/MISSION"), std::make_pair(5, 0));
  EXPECT_TRUE(fs::is_empty(empty.path()));
}

TEST(FindInstalls, AbortOnTheChooserEndsTheProgramAndChangesNothing) {
  InstallHome home;
  const fs::path game = home.add_steam_game();
  MissionFolder empty(false);
  PtyProgram program(empty.path());
  program.wait_idle();
  program.send("e");
  EXPECT_EQ(program.wait_exit(), exited(0));
  EXPECT_EQ(first_mission_setting(game / "remastered/MISSION"), std::make_pair(5, 0));
}

}  // namespace
}  // namespace hw::test
