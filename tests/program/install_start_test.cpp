// A start elsewhere through main's seams only: the search reads the system view it is given and
// the chooser draws on the terminal it is given, so neither the real home nor a real terminal is
// touched; the folder chosen becomes the current folder, and is named again for after the menus.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "installs/install_search.hpp"
#include "missions/catalogue.hpp"
#include "missions/file_system.hpp"
#include "program/install_start.hpp"
#include "support/fake_installs_system.hpp"
#include "support/faulty_files.hpp"
#include "support/mission_folder.hpp"
#include "support/scripted_terminal.hpp"
#include "support/temporary_folder.hpp"

namespace hw {
namespace {

namespace fs = std::filesystem;

struct Start {
  fs::path home = test::make_temporary_folder("hangarwright-start");
  test::FakeInstallsSystem system;
  test::ScriptedTerminal terminal;
  int terminals_taken = 0;
  WithTerminal with_terminal = [this](const std::function<void(Terminal&)>& use) {
    ++terminals_taken;
    use(terminal);
  };

  Start() { system.environment_value("HOME", home.string()); }
  // What main does with the seams it makes: the search through the view, the chooser on the
  // terminal.
  InstallStart run(FileSystem& files) {
    return start_in_an_install(files, installs::find_installs(system), home.string(),
                               with_terminal);
  }
  ~Start() {
    std::error_code ignored;
    fs::remove_all(home, ignored);
  }
  // A GOG install of the 1994 edition, real (to be entered) and holding `files` of its 60 in the
  // fake system (to be found).
  fs::path add_game(const std::string& name, std::size_t files = 60) {
    const fs::path mission = home / "GOG Games" / name / "MISSION";
    fs::create_directories(mission);
    std::vector<std::string_view> names;
    for (const auto& m : campaign_missions_of(Edition::sixty_files)) names.push_back(m.file_name);
    for (const auto& m : chamber_missions_of(Edition::sixty_files)) names.push_back(m.file_name);
    names.resize(files);
    for (std::string_view file : names) system.file((mission / std::string(file)).string());
    return mission;
  }
};

TEST(InstallStart, TheChooserIsDrawnOnTheTerminalGivenAndTheChoiceEntered) {
  Start start;
  start.add_game("TIE Fighter A");
  const fs::path second = start.add_game("TIE Fighter B");
  const test::MissionFolder here(false);  // gives the current folder back at the end
  test::FaultyFileSystem files;
  start.terminal.type_chars("2");
  const InstallStart started = start.run(files);
  EXPECT_TRUE(started.entered);
  EXPECT_EQ(start.terminals_taken, 1);
  EXPECT_EQ(fs::current_path(), second);
  EXPECT_EQ(start.terminal.screen.row_text(6),
            "2) GOG, 1994 floppy edition: ~/GOG Games/TIE Fighter B/MISSION");
  EXPECT_EQ(started.told_after, std::vector<std::string>{"worked in " + second.string() +
                                                         " (GOG, 1994 floppy edition)"});
}

TEST(InstallStart, OneInstallIsEnteredWithoutTheTerminalALeftoverIsOnlyOffered) {
  Start start;
  const fs::path only = start.add_game("TIE Fighter");
  const test::MissionFolder here(false);
  test::FaultyFileSystem files;
  const InstallStart started = start.run(files);
  EXPECT_TRUE(started.entered);
  EXPECT_EQ(start.terminals_taken, 0);
  EXPECT_EQ(fs::current_path(), only);

  // What an uninstall left is no install to work in unasked.
  Start left;
  left.add_game("TIE Fighter", 3);
  left.terminal.type_chars("E");
  const InstallStart offered = left.run(files);
  EXPECT_TRUE(offered.aborted);
  EXPECT_EQ(left.terminals_taken, 1);
  EXPECT_EQ(left.terminal.screen.row_text(5),
            "1) GOG, 1994 floppy edition (3 of 60 files): ~/GOG Games/TIE Fighter/MISSION");
  EXPECT_EQ(fs::current_path(), only);
}

}  // namespace
}  // namespace hw
