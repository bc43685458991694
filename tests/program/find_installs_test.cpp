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
  const fs::path tilde("~");  // the home is shown as "~"
  const ProgramResult r = run_hangarwright({"--find"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "hangarwright: no install of the game found; looked in " +
                       (tilde / ".local/share/Steam").string() + ", " +
                       (tilde / ".steam/steam").string() + ", " + (tilde / ".steam/root").string() +
                       ", " +
                       (tilde / ".var/app/com.valvesoftware.Steam/.local/share/Steam").string() +
                       ", " + (tilde / "snap/steam/common/.local/share/Steam").string() + ", " +
                       (tilde / "GOG Games").string() + ", " + (tilde / ".wine").string() + ", " +
                       (tilde / "Games/Heroic").string() + ", the GOG games Heroic lists, " +
                       (tilde / "Games").string() + ", " +
                       (tilde / ".local/share/bottles/bottles").string() + ", " +
                       (tilde / ".var/app/com.usebottles.bottles/data/bottles/bottles").string() +
                       " and the Proton prefixes of the Steam libraries\n");
}

// Hundreds of Proton prefixes and a game folder with more folders of mods than a place may
// cost: every install is still found, and the place not searched to its end is said.
TEST(FindInstalls, APlaceTooLargeIsSaidAndTheOthersAreStillSearched) {
  InstallHome home;
  const fs::path game = home.add_steam_game();
  for (int i = 0; i < 2100; ++i) fs::create_directories(game / "Mods" / std::to_string(i));
  const fs::path compatdata = home.path() / ".local/share/Steam/steamapps/compatdata";
  for (int i = 0; i < 400; ++i) {
    fs::create_directories(compatdata / std::to_string(1000 + i) /
                           "pfx/drive_c/Program Files (x86)/Steam");
  }
  const fs::path gog = compatdata / "9999/pfx/drive_c/GOG Games/TIE Fighter/MISSION";
  home.add_mission_folder(gog, false);

  const ProgramResult r = run_hangarwright({"--find"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            lines_of({(game / "classic/MISSION").string() + "\tSteam, 1994 floppy edition",
                      (game / "collectors_cd/MISSION").string() + "\tSteam, 1995 CD edition",
                      (game / "remastered/MISSION").string() + "\tSteam, 1998 Windows edition",
                      gog.string() + "\tGOG in a Proton prefix, 1994 floppy edition"}));
  EXPECT_EQ(r.err, "hangarwright: the search was cut short in " + game.string() +
                       " (2000 folders); name the folder with -C\n");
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
                "hangarwright: standard output is not a terminal: the screens are written to it\n"
                "hangarwright: worked in " +
                gog.string() + " (GOG, 1994 floppy edition)\n");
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
                              std::string("~/.local/share/Steam")),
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
            "1) Steam, 1994 floppy edition: ~/.local/share/Steam/steamapps/\xE2\x80\xA6"
            "/classic/MISSION\n"
            "2) Steam, 1995 CD edition: ~/.local/share/Steam/\xE2\x80\xA6/collectors_cd/MISSION\n"
            "3) Steam, 1998 Windows edition: ~/.local/share/Steam/\xE2\x80\xA6/remastered/MISSION\n"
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

// A folder's name that holds a terminal's command (here: write the clipboard), a tab or a
// newline reaches the terminal only as escapes, and two folders never share a line.
const std::string clipboard_name = "TIE Fighter \xF0\x1B]52;c;QUFBQQ==\x07\xF0\x1B\\";

TEST(FindInstalls, NamesWithControlBytesAreEscapedOnTheirOwnLines) {
  InstallHome home;
  const fs::path gog = home.path() / "GOG Games";
  for (const std::string& name : {clipboard_name, std::string("TIE Fighter\tA"),
                                  std::string("TIE Fighter\nB"), std::string("TIE Fighter A")}) {
    home.add_mission_folder(gog / name / "MISSION", false);
  }
  const ProgramResult r = run_hangarwright({"--find"});
  EXPECT_EQ(r.status, 0);
  const std::string at = (gog / "TIE Fighter").string();
  EXPECT_EQ(r.out, lines_of({at + "\\tA/MISSION\tGOG, 1994 floppy edition",
                             at + "\\nB/MISSION\tGOG, 1994 floppy edition",
                             at + " A/MISSION\tGOG, 1994 floppy edition",
                             at + " \\xf0\\x1b]52;c;QUFBQQ==\\x07\\xf0\\x1b\\\\/MISSION\t"
                                  "GOG, 1994 floppy edition"}));
  for (const char c : r.out) {
    const auto byte = static_cast<unsigned char>(c);
    EXPECT_TRUE(c == '\t' || c == '\n' || (byte >= 0x20 && byte < 0x7F)) << int{byte};
  }
}

// Twenty folders: eight a page, "9" turns it; the tenth is the second of the second page. The
// name that would write the terminal's clipboard is shown as escapes, and no byte of it as it
// is reaches the terminal.
TEST(FindInstalls, TheChooserPagesTwentyFoldersAndTakesTheTenth) {
  InstallHome home;
  const fs::path gog = home.path() / "GOG Games";
  for (int i = 1; i <= 19; ++i) {
    home.add_mission_folder(
        gog / ("TIE Fighter " + std::string(i < 10 ? "0" : "") + std::to_string(i)) / "MISSION",
        false);
  }
  home.add_mission_folder(gog / "TIE Fighter \xF0\x1B]52;c;QQ==\x07" / "MISSION", false);
  MissionFolder empty(false);
  PtyProgram program(empty.path());
  program.wait_idle();
  EXPECT_EQ(program.screen().row_text(5),
            "1) GOG, 1994 floppy edition: ~/GOG Games/TIE Fighter 01/MISSION");
  EXPECT_EQ(program.screen().row_text(13), "9) Next page: folders 9 to 16 of 20");
  program.press("9");
  program.press("9");
  EXPECT_EQ(
      program.screen().row_text(8),
      "4) GOG, 1994 floppy edition: ~/\xE2\x80\xA6/TIE Fighter \\xf0\\x1b]52;c;QQ==\\x07/MISSION");
  EXPECT_EQ(program.screen().row_text(9), "9) First page: folders 1 to 8 of 20");
  program.press("5");  // no folder's key on the last page: nothing happens
  program.press("9");
  program.press("9");
  EXPECT_EQ(program.screen().row_text(6),
            "2) GOG, 1994 floppy edition: ~/GOG Games/TIE Fighter 10/MISSION");
  program.press("2");
  EXPECT_EQ(program.screen().row_text(7), "Main Menu:");
  program.send("E");
  EXPECT_EQ(program.wait_exit(), exited(0));
  const std::string shown = program.output();
  EXPECT_NE(shown.find("hangarwright: worked in " + (gog / "TIE Fighter 10/MISSION").string() +
                       " (GOG, 1994 floppy edition)"),
            std::string::npos);
  // The program's own sequences (the window's title among them) are all that reach it.
  EXPECT_EQ(shown.find("\x1b]52"), std::string::npos);
  EXPECT_EQ(shown.find('\xF0'), std::string::npos);
}

}  // namespace
}  // namespace hw::test
