// The search for installs against fake systems holding every layout it knows, with links,
// a loop, unreadable folders and folders that are not the game's: each mission folder is found
// once, with its label, and nothing outside the layouts is looked at.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "installs/install_labels.hpp"
#include "installs/install_search.hpp"
#include "missions/catalogue.hpp"
#include "support/fake_installs_system.hpp"

namespace hw::installs {
namespace {

using test::FakeInstallsSystem;

enum class Files { sixty, all_105 };

// A mission folder holding the 1994 edition's 60 files, or the 13-battle editions' 105.
void missions(FakeInstallsSystem& system, const std::string& folder, Files files,
              char separator = '/') {
  const hw::Edition edition =
      files == Files::all_105 ? hw::Edition::thirteen_battles : hw::Edition::sixty_files;
  std::vector<std::string_view> names;
  for (const auto& m : campaign_missions_of(edition)) names.push_back(m.file_name);
  for (const auto& m : chamber_missions_of(edition)) names.push_back(m.file_name);
  if (files == Files::all_105) names.push_back(training_file_name);
  for (std::string_view name : names) system.file(folder + separator + std::string(name));
}

std::vector<std::string> lines(const SearchResult& result) {
  std::vector<std::string> out;
  for (const FoundFolder& f : result.folders) out.push_back(f.path + "\t" + label(f));
  return out;
}

// A Steam install of the game: the three editions the store ships in one folder.
void steam_game(FakeInstallsSystem& system, const std::string& game, char separator = '/') {
  const std::string s(1, separator);
  missions(system, game + s + "classic" + s + "MISSION", Files::sixty, separator);
  missions(system, game + s + "collectors_cd" + s + "MISSION", Files::all_105, separator);
  missions(system, game + s + "remastered" + s + "MISSION", Files::all_105, separator);
  system.file(game + s + "remastered" + s + "TIE95.EXE");
}

TEST(InstallSearch, FindsEveryPosixLayoutOnceAndLooksNowhereElse) {
  FakeInstallsSystem system;
  system.environment_value("HOME", "/home/me");
  const std::string root = "/home/me/.local/share/Steam";
  // The root's list names itself and a second library, which holds the game.
  system.file(
      root + "/steamapps/libraryfolders.vdf",
      "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"" + root +
          "\"\n\t}\n\t\"1\"\n\t{\n\t\t\"path\"\t\t\"/mnt/games/SteamLibrary\"\n"
          "\t\t\"apps\" { \"355250\" \"1\" }\n\t}\n\t\"2\" { \"path\" \"/mnt/gone\" }\n}\n");
  system.folder(root + "/steamapps/common/Other Game/MISSION");
  missions(system, root + "/steamapps/common/Other Game/MISSION", Files::sixty);
  const std::string game = "/mnt/games/SteamLibrary/steamapps/common/STAR WARS Tie Fighter";
  steam_game(system, game);
  system.file("/mnt/games/SteamLibrary/steamapps/appmanifest_355250.acf",
              "\"AppState\" { \"appid\" \"355250\" \"installdir\" \"STAR WARS Tie Fighter\" }");
  // A loop inside the install, a folder named MISSION that holds none of the missions, and a
  // folder that cannot be read.
  system.link(game + "/classic/back", game);
  system.file(game + "/remastered/RESOURCE/MISSION/README.TXT");
  system.unreadable(game + "/collectors_cd/SAVES");
  // The second name of the same root, and the Flatpak's root with an install of its own.
  system.link("/home/me/.steam/steam", root);
  const std::string flatpak = "/home/me/.var/app/com.valvesoftware.Steam/.local/share/Steam";
  missions(system, flatpak + "/steamapps/common/star wars tie fighter/classic/mission",
           Files::sixty);
  // GOG's packaged game four levels down, and another of its games.
  missions(system, "/home/me/GOG Games/Star Wars TIE Fighter/data/noarch/data/MISSION",
           Files::all_105);
  missions(system, "/home/me/GOG Games/Other Game/MISSION", Files::sixty);
  // A retail install in Wine's prefix, its registry written in another case than its folders.
  system.file("/home/me/.wine/system.reg",
              "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n#arch=win64\n\n"
              "[Software\\\\Wow6432Node\\\\LucasArts Entertainment Company LLC\\\\TIE95\\\\1.0] "
              "1700000000\n#time=1da2c3b4d5e6f70\n\"Install Path\"=\"C:\\\\PROGRAM FILES "
              "(X86)\\\\TIE95\"\n\"Version\"=dword:00000001\n");
  system.folder("/home/me/.wine/drive_c/windows");
  missions(system, "/home/me/.wine/drive_c/Program Files (x86)/TIE95/MISSION", Files::all_105);
  system.file("/home/me/.wine/drive_c/Program Files (x86)/TIE95/TIE95.EXE");
  // A Proton prefix of the second library, with GOG's game in its usual folder.
  const std::string pfx = "/mnt/games/SteamLibrary/steamapps/compatdata/2718281/pfx";
  missions(system, pfx + "/drive_c/GOG Games/Star Wars - TIE Fighter (1998)/MISSION",
           Files::all_105);
  system.file(pfx + "/drive_c/GOG Games/Star Wars - TIE Fighter (1998)/TIE95.EXE");
  // Everything else in the home.
  for (int i = 0; i < 50; ++i) system.file("/home/me/Documents/d" + std::to_string(i) + "/x.txt");

  const SearchResult result = find_posix_installs(system);
  EXPECT_EQ(lines(result), (std::vector<std::string>{
                               game + "/classic/MISSION\tSteam, 1994 floppy edition",
                               game + "/collectors_cd/MISSION\tSteam, 1995 CD edition",
                               game + "/remastered/MISSION\tSteam, 1998 Windows edition",
                               flatpak + "/steamapps/common/star wars tie fighter/classic/mission\t"
                                         "Steam, 1994 floppy edition",
                               "/home/me/GOG Games/Star Wars TIE Fighter/data/noarch/data/MISSION\t"
                               "GOG, 1995 CD edition",
                               "/home/me/.wine/drive_c/Program Files (x86)/TIE95/MISSION\t"
                               "retail CD in a Wine prefix, 1998 Windows edition",
                               pfx + "/drive_c/GOG Games/Star Wars - TIE Fighter (1998)/MISSION\t"
                                     "GOG in a Proton prefix, 1998 Windows edition",
                           }));
  for (const std::string& path : system.looked_at()) {
    SCOPED_TRACE(path);
    EXPECT_EQ(path.find("Documents"), std::string::npos);
    EXPECT_EQ(path.find("Other Game"), std::string::npos);
  }
  EXPECT_LT(system.looked_at().size(), 120u);
  EXPECT_EQ(places_text(result),
            root + ", /home/me/.steam/steam, /home/me/.steam/root, " + flatpak +
                ", /home/me/snap/steam/common/.local/share/Steam, /home/me/GOG Games, "
                "/home/me/.wine, /home/me/Games/Heroic, the GOG games Heroic lists, "
                "/home/me/Games, /home/me/.local/share/bottles/bottles, "
                "/home/me/.var/app/com.usebottles.bottles/data/bottles/bottles and the Proton "
                "prefixes of the Steam libraries");
}

TEST(InstallSearch, AnEmptyHomeHoldsNothingAndNoHomeIsNoPlace) {
  FakeInstallsSystem system;
  system.environment_value("HOME", "/home/me");
  system.folder("/home/me");
  EXPECT_TRUE(find_posix_installs(system).folders.empty());

  const FakeInstallsSystem homeless;
  const SearchResult result = find_posix_installs(homeless);
  EXPECT_TRUE(result.folders.empty());
  EXPECT_EQ(places_text(result), "the Proton prefixes of the Steam libraries");
}

// Hundreds of Proton prefixes, or a game folder holding thousands of folders of mods before its
// editions, each use up their own place's looks only: the installs after them are found, and a
// place not searched to its end is said.
TEST(InstallSearch, EachPlaceHasItsOwnBudgetAndOneCutShortIsSaid) {
  FakeInstallsSystem system;
  system.environment_value("HOME", "/home/me");
  const std::string steamapps = "/home/me/.local/share/Steam/steamapps";
  for (int i = 0; i < 400; ++i) {
    system.folder(steamapps + "/compatdata/" + std::to_string(1000 + i) +
                  "/pfx/drive_c/Program Files (x86)/Steam");
  }
  const std::string last_prefix = steamapps + "/compatdata/9999/pfx";
  missions(system, last_prefix + "/drive_c/GOG Games/TIE Fighter/MISSION", Files::all_105);
  const std::string game = steamapps + "/common/STAR WARS Tie Fighter";
  for (int i = 0; i < 65; ++i) {
    for (int j = 0; j < 64; ++j) {
      system.folder(game + "/Mods/m" + std::to_string(i) + "/" + std::to_string(j));
    }
  }
  steam_game(system, game);

  const SearchResult result = find_posix_installs(system);
  EXPECT_EQ(lines(result), (std::vector<std::string>{
                               game + "/classic/MISSION\tSteam, 1994 floppy edition",
                               game + "/collectors_cd/MISSION\tSteam, 1995 CD edition",
                               game + "/remastered/MISSION\tSteam, 1998 Windows edition",
                               last_prefix + "/drive_c/GOG Games/TIE Fighter/MISSION\t"
                                             "GOG in a Proton prefix, 1995 CD edition",
                           }));
  EXPECT_EQ(cut_short_lines(result),
            (std::vector<std::string>{"the search was cut short in " + game +
                                      " (2000 folders); name the folder with -C"}));
  // Each folder is looked at once, however many times the places ask for it.
  std::vector<std::string> looked = system.looked_at();
  std::sort(looked.begin(), looked.end());
  EXPECT_EQ(std::adjacent_find(looked.begin(), looked.end()), looked.end());
}

// Library lists as editors and crashes leave them, a leftover mission folder, and a store
// folder in two cases.
TEST(InstallSearch, DamagedListsLeftoversAndEveryCaseOfAName) {
  FakeInstallsSystem system;
  system.environment_value("HOME", "/home/me");
  const std::string root = "/home/me/.local/share/Steam";
  // A byte-order mark before the list; the flatpak's list cut short in its second library.
  system.file(root + "/steamapps/libraryfolders.vdf",
              "\xEF\xBB\xBF\"libraryfolders\" { \"0\" { \"path\" \"/mnt/a\" } }");
  const std::string flatpak = "/home/me/.var/app/com.valvesoftware.Steam/.local/share/Steam";
  system.file(flatpak + "/steamapps/libraryfolders.vdf",
              "\"libraryfolders\" { \"0\" { \"path\" \"/mnt/b\" } \"1\" { \"path\" \"/mnt/c");
  steam_game(system, "/mnt/a/steamapps/common/STAR WARS Tie Fighter");
  missions(system, "/mnt/b/steamapps/common/STAR WARS Tie Fighter/MISSION", Files::sixty);
  missions(system, "/mnt/c/steamapps/common/STAR WARS Tie Fighter/MISSION", Files::sixty);
  // An empty steamapps beside the SteamApps that holds the game.
  system.folder("/mnt/d/steamapps/common");
  missions(system, "/mnt/d/SteamApps/common/STAR WARS Tie Fighter/MISSION", Files::sixty);
  system.file("/home/me/.steam/steam/steamapps/libraryfolders.vdf",
              "\"libraryfolders\" { \"0\" { \"path\" \"/mnt/d\" } }");
  // What an uninstall left: three of the 13-battle editions' files.
  for (const char* name : {"B8M1AM.TIE", "b1m1fm.tie", "TRAIN.TIE"}) {
    system.file("/home/me/GOG Games/TIE Fighter/MISSION/" + std::string(name));
  }
  system.file("/home/me/GOG Games/TIE Fighter/TIE95.EXE");

  const SearchResult result = find_posix_installs(system);
  const std::string a = "/mnt/a/steamapps/common/STAR WARS Tie Fighter";
  EXPECT_EQ(
      lines(result),
      (std::vector<std::string>{
          a + "/classic/MISSION\tSteam, 1994 floppy edition",
          a + "/collectors_cd/MISSION\tSteam, 1995 CD edition",
          a + "/remastered/MISSION\tSteam, 1998 Windows edition",
          "/mnt/d/SteamApps/common/STAR WARS Tie Fighter/MISSION\tSteam, 1994 floppy edition",
          "/mnt/b/steamapps/common/STAR WARS Tie Fighter/MISSION\tSteam, 1994 floppy edition",
          "/home/me/GOG Games/TIE Fighter/MISSION\tGOG, 1998 Windows edition (3 of 105 files)",
      }));
  EXPECT_TRUE(result.cut_short.empty());
}

// The launchers of Linux and the other names of Steam's root, each in the layout it makes.
TEST(InstallSearch, FindsTheLaunchersInstallsAndSteamsOtherRoots) {
  FakeInstallsSystem system;
  system.environment_value("HOME", "/home/me");
  // ~/.steam/root the only link to a Steam root elsewhere; the snap's Steam.
  system.link("/home/me/.steam/root", "/opt/steam");
  missions(system, "/opt/steam/steamapps/common/STAR WARS Tie Fighter/classic/MISSION",
           Files::sixty);
  missions(system,
           "/home/me/snap/steam/common/.local/share/Steam/steamapps/common/"
           "STAR WARS Tie Fighter/classic/MISSION",
           Files::sixty);
  // Heroic: its games folder, a prefix of each layout, and its lists (the Flatpak's too) naming
  // the game placed elsewhere, and another game, which is not searched.
  missions(system, "/home/me/Games/Heroic/TIE Fighter/MISSION", Files::all_105);
  system.file("/home/me/Games/Heroic/TIE Fighter/TIE95.EXE");
  missions(system, "/home/me/Games/Heroic/Prefixes/Old/drive_c/GOG Games/TIE Fighter/MISSION",
           Files::all_105);
  missions(system, "/home/me/Games/Heroic/Prefixes/New/pfx/drive_c/GOG Games/Tie Fighter/MISSION",
           Files::sixty);
  system.file("/home/me/.config/heroic/gog_store/installed.json",
              R"({"installed": [{"platform": "windows", "appName": "1", "install_path": )"
              R"("\/mnt\/g\u00e9\/TIE Fighter", "is_dlc": false, "size": 1.5e3},)"
              R"( {"platform": "linux", "install_path": "/mnt/other/Other Game"}]})");
  missions(system, "/mnt/g\xC3\xA9/TIE Fighter/MISSION", Files::sixty);
  missions(system, "/mnt/other/Other Game/MISSION", Files::sixty);
  system.file(
      "/home/me/.var/app/com.heroicgameslauncher.hgl/config/heroic/gog_store/"
      "installed.json",
      R"({"installed": [{"install_path": "/mnt/flat/TIE Fighter"}, {"install_path": )");
  missions(system, "/mnt/flat/TIE Fighter/MISSION", Files::sixty);
  // Lutris: a Windows game's folder is a prefix; the DOS game's a folder of its own.
  missions(system, "/home/me/Games/tie-fighter/drive_c/GOG Games/TIE Fighter/MISSION",
           Files::sixty);
  missions(system, "/home/me/Games/TIE Fighter DOS/MISSION", Files::sixty);
  // Bottles, native and Flatpak.
  missions(system,
           "/home/me/.local/share/bottles/bottles/Games/drive_c/GOG Games/TIE Fighter/"
           "MISSION",
           Files::sixty);
  missions(system,
           "/home/me/.var/app/com.usebottles.bottles/data/bottles/bottles/b/drive_c/"
           "GOG Games/TIE Fighter/MISSION",
           Files::sixty);

  const SearchResult result = find_posix_installs(system);
  EXPECT_EQ(
      lines(result),
      (std::vector<std::string>{
          "/home/me/.steam/root/steamapps/common/STAR WARS Tie Fighter/classic/MISSION\t"
          "Steam, 1994 floppy edition",
          "/home/me/snap/steam/common/.local/share/Steam/steamapps/common/"
          "STAR WARS Tie Fighter/classic/MISSION\tSteam, 1994 floppy edition",
          "/home/me/Games/Heroic/TIE Fighter/MISSION\tHeroic, GOG, 1998 Windows edition",
          "/home/me/Games/Heroic/Prefixes/New/pfx/drive_c/GOG Games/Tie Fighter/MISSION\t"
          "Heroic, GOG in a Wine prefix, 1994 floppy edition",
          "/home/me/Games/Heroic/Prefixes/Old/drive_c/GOG Games/TIE Fighter/MISSION\t"
          "Heroic, GOG in a Wine prefix, 1995 CD edition",
          "/mnt/g\xC3\xA9/TIE Fighter/MISSION\tHeroic, GOG, 1994 floppy edition",
          "/mnt/flat/TIE Fighter/MISSION\tHeroic, GOG, 1994 floppy edition",
          "/home/me/Games/TIE Fighter DOS/MISSION\tLutris, 1994 floppy edition",
          "/home/me/Games/tie-fighter/drive_c/GOG Games/TIE Fighter/MISSION\t"
          "Lutris, GOG in a Wine prefix, 1994 floppy edition",
          "/home/me/.local/share/bottles/bottles/Games/drive_c/GOG Games/TIE Fighter/MISSION\t"
          "Bottles, GOG in a Wine prefix, 1994 floppy edition",
          "/home/me/.var/app/com.usebottles.bottles/data/bottles/bottles/b/drive_c/"
          "GOG Games/TIE Fighter/MISSION\tBottles, GOG in a Wine prefix, 1994 floppy edition",
      }));
  for (const std::string& path : system.looked_at()) {
    EXPECT_EQ(path.find("Other Game"), std::string::npos) << path;
  }
}

}  // namespace
}  // namespace hw::installs
