// The Windows places, against a fake Windows system and registry: the store's uninstall key, its
// own folder and libraries, GOG's keys, the retail CD's key and the usual folders, each folder
// reported once however many keys lead to it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "installs/install_labels.hpp"
#include "installs/install_search.hpp"
#include "installs/prefix_registry.hpp"
#include "missions/catalogue.hpp"
#include "support/fake_installs_system.hpp"

namespace hw::installs {
namespace {

using test::FakeInstallsSystem;
constexpr Hive machine = Hive::local_machine;

// The 60 files of the 1994 edition, or the 105 of the 13-battle editions.
void missions(FakeInstallsSystem& system, const std::string& folder, bool thirteen) {
  const hw::Edition edition = thirteen ? hw::Edition::thirteen_battles : hw::Edition::sixty_files;
  for (const auto& m : campaign_missions_of(edition))
    system.file(folder + "\\" + std::string(m.file_name));
  for (const auto& m : chamber_missions_of(edition))
    system.file(folder + "\\" + std::string(m.file_name));
  if (thirteen) system.file(folder + "\\TRAIN.TIE");
}

TEST(WindowsPlaces, EveryKeyAndUsualFolderIsSearched) {
  FakeInstallsSystem system(FakeInstallsSystem::Style::windows);
  system.environment_value("SystemDrive", "C:");
  system.environment_value("ProgramFiles(x86)", "C:\\Program Files (x86)");
  const std::string game = "D:\\SteamLibrary\\steamapps\\common\\STAR WARS Tie Fighter";
  missions(system, game + "\\classic\\MISSION", false);
  missions(system, game + "\\remastered\\MISSION", true);
  system.file(game + "\\remastered\\TIE95.EXE");
  // The uninstall key and the store's own library list both lead to the same install; the
  // store keeps its own path with forward slashes in lower case.
  system.registry_value(machine,
                        "SOFTWARE\\WOW6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\"
                        "Steam App 355250",
                        "InstallLocation", game);
  system.registry_value(Hive::current_user, "Software\\Valve\\Steam", "SteamPath",
                        "c:/program files (x86)/steam");
  system.file("C:\\Program Files (x86)\\Steam\\steamapps\\libraryfolders.vdf",
              "\"libraryfolders\" { \"0\" { \"path\" \"C:\\\\Program Files (x86)\\\\Steam\" }"
              " \"1\" { \"path\" \"D:\\\\SteamLibrary\" }"
              " \"2\" { \"path\" \"\\\\\\\\fileserver\\\\games\" } }");
  // GOG's keys: the game and another game.
  system.registry_value(machine, "SOFTWARE\\WOW6432Node\\GOG.com\\Games\\1207658922", "gameName",
                        "Star Wars: TIE Fighter Special Edition");
  system.registry_value(machine, "SOFTWARE\\WOW6432Node\\GOG.com\\Games\\1207658922", "path",
                        "E:\\GOG\\TIE Fighter");
  missions(system, "E:\\GOG\\TIE Fighter\\MISSION", true);
  system.registry_value(machine, "SOFTWARE\\WOW6432Node\\GOG.com\\Games\\1111", "gameName",
                        "Another Game");
  system.registry_value(machine, "SOFTWARE\\WOW6432Node\\GOG.com\\Games\\1111", "path",
                        "E:\\GOG\\Another");
  missions(system, "E:\\GOG\\Another\\MISSION", false);
  // The retail CD's key, and a GOG install in the usual folder that no key names.
  system.registry_value(machine, "SOFTWARE\\LucasArts Entertainment Company LLC\\TIE95\\1.0",
                        "Install Path", "C:\\TIE95");
  missions(system, "C:\\TIE95\\MISSION", true);
  system.file("C:\\TIE95\\TIE95.EXE");
  missions(system, "C:\\GOG Games\\Star Wars - TIE Fighter (1998)\\MISSION", true);

  const SearchResult result = find_windows_installs(system);
  std::vector<std::string> found;
  for (const FoundFolder& f : result.folders) found.push_back(f.path + "  " + label(f));
  EXPECT_EQ(found,
            (std::vector<std::string>{
                game + "\\classic\\MISSION  Steam, 1994 floppy edition",
                game + "\\remastered\\MISSION  Steam, 1998 Windows edition",
                "E:\\GOG\\TIE Fighter\\MISSION  GOG, 1995 CD edition",
                "C:\\TIE95\\MISSION  retail CD, 1998 Windows edition",
                "C:\\GOG Games\\Star Wars - TIE Fighter (1998)\\MISSION  GOG, 1995 CD edition",
            }));
  for (const std::string& path : system.looked_at()) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(path.starts_with("\\\\")) << "a network share is never reached";
    EXPECT_EQ(path.find("Another"), std::string::npos);
  }
}

// A Wine prefix's registry files: string values under the keys asked for, in any case, with
// Wine's escapes; other keys and other kinds of value are left out.
TEST(WindowsPlaces, APrefixRegistryIsReadFromItsFiles) {
  const std::string machine_text =
      "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n#arch=win64\n\n"
      "[Software\\\\GOG.com\\\\Games\\\\1207658922] 1700000000\n#time=1da\n"
      "\"gameName\"=\"TIE Fighter \\\"Special\\\" Edition\"\n"
      "\"path\"=\"C:\\\\GOG Games\\\\TIE Fighter\"\n\"size\"=dword:00000010\n\n"
      "[Software\\\\GOG.com\\\\Games\\\\77] 1700000000\n\"path\"=\"C:\\\\x\\xe9\"\n\n"
      "[Software\\\\Other] 1700000000\n\"path\"=\"C:\\\\elsewhere\"\n"
      // A key whose name only starts as a wanted one does, and a key passed over whose values
      // hold brackets, before a wanted key.
      "[Software\\\\GOG.com\\\\GamesExtra\\\\1] 1\n\"path\"=\"C:\\\\no\"\n\n"
      "[Software\\\\Other\\\\Blob] 1\n\"bin\"=hex:00,5b,\\\n  5b,5d\n\"t\"=\"a [b] c\"\n\n"
      "[Software\\\\GOG.com\\\\Games\\\\88] 1\n\"path\"=\"C:\\\\after\"\n";
  const std::string user_text =
      "WINE REGISTRY Version 2\n\n[Software\\\\Valve\\\\Steam] 1700000000\r\n"
      "\"SteamPath\"=\"c:/program files (x86)/steam\"\r\n@=\"default\"\r\n";
  const std::string_view wanted[] = {"SOFTWARE\\GOG.com\\Games", "Software\\Valve\\Steam"};
  const PrefixRegistry registry(machine_text, user_text, wanted);

  EXPECT_EQ(registry.subkeys(machine, "software\\gog.com\\games"),
            (std::vector<std::string>{"1207658922", "77", "88"}));
  EXPECT_EQ(registry.value(machine, "SOFTWARE\\GOG.com\\Games\\88", "path"), "C:\\after");
  EXPECT_EQ(registry.subkeys(machine, "software\\gog.com\\gamesextra"), std::vector<std::string>{});
  EXPECT_EQ(registry.value(machine, "SOFTWARE\\GOG.com\\Games\\1207658922", "GAMENAME"),
            "TIE Fighter \"Special\" Edition");
  EXPECT_EQ(registry.value(machine, "SOFTWARE\\GOG.com\\Games\\1207658922", "path"),
            "C:\\GOG Games\\TIE Fighter");
  EXPECT_EQ(registry.value(machine, "SOFTWARE\\GOG.com\\Games\\77", "path"), "C:\\x\xC3\xA9");
  EXPECT_EQ(registry.value(machine, "SOFTWARE\\GOG.com\\Games\\1207658922", "size"), std::nullopt);
  EXPECT_EQ(registry.value(machine, "Software\\Other", "path"), std::nullopt);
  EXPECT_EQ(registry.value(Hive::current_user, "Software\\Valve\\Steam", "SteamPath"),
            "c:/program files (x86)/steam");
  EXPECT_EQ(registry.value(Hive::current_user, "Software\\Valve\\Steam", ""), "default");
  EXPECT_EQ(registry.value(machine, "Software\\Valve\\Steam", "SteamPath"), std::nullopt);
}

TEST(InstallLabels, EditionsAndPathsAsAPersonSeesThem) {
  std::vector<FolderEntry> sixty;
  for (const auto& m : campaign_missions_of(hw::Edition::sixty_files))
    sixty.push_back({std::string(m.file_name), EntryKind::file});
  std::vector<FolderEntry> thirteen = sixty;
  thirteen.push_back({"train.tie", EntryKind::file});
  const std::vector<FolderEntry> beside_1998 = {{"tie95.exe", EntryKind::file}};
  const std::vector<FolderEntry> not_missions = {{"B1M1FM.TIE", EntryKind::folder},
                                                 {"README.TXT", EntryKind::file}};
  EXPECT_EQ(mission_folder_edition(sixty, {}), Edition::floppy_1994);
  EXPECT_EQ(mission_folder_edition(thirteen, {}), Edition::cd_1995);
  EXPECT_EQ(mission_folder_edition(thirteen, beside_1998), Edition::windows_1998);
  EXPECT_EQ(mission_folder_edition(not_missions, beside_1998), std::nullopt);

  const struct {
    std::string path;
    std::size_t columns;
    std::string shown;
  } paths[] = {
      {"C:\\Games\\MISSION", 40, "C:\\Games\\MISSION"},
      {"/home/me/a\x1b[2Jb/MISSION", 40, "/home/me/a\\x1b[2Jb/MISSION"},
      {"/home/me/tab\there/a\\b", 40, "/home/me/tab\\there/a\\\\b"},
      {"C:\\Program Files (x86)\\Steam\\steamapps\\common\\STAR WARS Tie Fighter\\remastered"
       "\\MISSION",
       50, "C:\\Program Files (x86)\\Steam\\\xE2\x80\xA6\\remastered\\MISSION"},
      {"/srv/\xC3\xA9t\xC3\xA9/\xC2\x9B"
       "1/MISSION",
       40, "/srv/\xC3\xA9t\xC3\xA9/\\xc2\\x9b1/MISSION"},
      {"/a/" + std::string(60, 'x') + "/MISSION", 40,
       "/a/xxxxxxxxxx\xE2\x80\xA6xxxxxxxxxxxxxxxxxx/MISSION"},
  };
  for (const auto& p : paths) {
    SCOPED_TRACE(p.path);
    EXPECT_EQ(shortened(shown_path(p.path), p.columns), p.shown);
  }
  // Three libraries under one long folder: each keeps the name that tells it from the others.
  const std::string common = "~/Games/Libraries of the store/";
  const std::string game = "/steamapps/common/STAR WARS Tie Fighter/remastered/MISSION";
  const std::vector<std::string> libraries = {common + "first" + game, common + "second" + game,
                                              common + "third" + game};
  EXPECT_EQ(shortened(libraries[1], 48, libraries),
            "~/Games/\xE2\x80\xA6/second/\xE2\x80\xA6/remastered/MISSION");
  // Alone, it would lose the library's name.
  EXPECT_EQ(shortened(libraries[1], 48), "~/Games/\xE2\x80\xA6/remastered/MISSION");
}

}  // namespace
}  // namespace hw::installs
