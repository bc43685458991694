// The Windows program's search under Wine, in a prefix of the test's own: the uninstall key made
// with `wine reg add` leads it to an install, its chooser offers the three editions, and the
// folder chosen is the one whose files are changed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/install_home.hpp"
#include "support/mission_folder.hpp"
#include "support/run_program.hpp"
#include "windows/wine_program.hpp"

namespace hw::test {
namespace {

namespace fs = std::filesystem;

// Wine shows the whole file system as drive Z:.
std::string windows_path(const fs::path& path) {
  std::string text = "Z:" + path.string();
  for (char& c : text) {
    if (c == '/') c = '\\';
  }
  return text;
}

std::pair<int, int> first_mission_setting(const fs::path& folder) {
  std::ifstream in(folder / "B1M1FM.TIE", std::ios::binary);
  const Bytes bytes{std::istreambuf_iterator<char>(in), {}};
  return {bytes.at(508), bytes.at(512)};
}

TEST(WindowsInstalls, TheRegistryLeadsToTheInstallAndTheChosenFolderIsChanged) {
  InstallHome home;  // only a place for the install; the Windows program reads no home
  const fs::path game = home.add_steam_game();
  // A prefix apart from the other tests', so no other program started there finds the game.
  const fs::path prefix = windows_program().parent_path() / "wineprefix-installs";
  const ProgramResult added = run_program(
      "/usr/bin/env",
      {"WINEDEBUG=-all", "WINEPREFIX=" + prefix.string(), "wine", "reg", "add",
       "HKLM\\SOFTWARE\\WOW6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Steam App "
       "355250",
       "/v", "InstallLocation", "/t", "REG_SZ", "/d", windows_path(game), "/f"},
      std::chrono::seconds(50));
  ASSERT_EQ(added.status, 0) << added.out << added.err;

  MissionFolder empty(false);
  WineProgram program(empty.path(), {}, prefix);
  program.wait_until(
      [](const VtermScreen& s) {
        return s.row_text(3) == "The game's mission folders found:" &&
               s.row_text(10) == "Enter Selection:";
      },
      "the chooser");
  EXPECT_EQ(program.screen().row_text(5).substr(0, 33), "1) Steam, 1994 floppy edition: Z:");
  EXPECT_TRUE(program.screen().row_text(7).starts_with("3) Steam, 1998 Windows edition: Z:\\"));
  EXPECT_TRUE(program.screen().row_text(7).ends_with("\\remastered\\MISSION"));
  EXPECT_EQ(program.screen().row_text(8), "E) Abort");

  program.send("3");
  program.wait_until([](const VtermScreen& s) { return s.row_text(7) == "Main Menu:"; },
                     "the main menu");
  // Battle 1 mission 1 made a TIE Defender with a tractor beam, then out through every menu.
  // A 13-battle folder: battle 1 is "1" and Enter, as "1" waits for battles 10 to 13.
  program.send("11\r16YY EEEE");
  EXPECT_EQ(program.wait_exit(), exited(0));
  EXPECT_EQ(first_mission_setting(game / "remastered/MISSION"), std::make_pair(9, 1));
  EXPECT_EQ(first_mission_setting(game / "classic/MISSION"), std::make_pair(5, 0));
  EXPECT_EQ(first_mission_setting(game / "collectors_cd/MISSION"), std::make_pair(5, 0));
  EXPECT_TRUE(fs::is_empty(empty.path()));
}

}  // namespace
}  // namespace hw::test
