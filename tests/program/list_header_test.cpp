// The header of --list names the edition as --find names it, within 80 columns, and explains the
// mark of a mission not at its default.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "support/install_home.hpp"
#include "support/mission_folder.hpp"
#include "support/run_program.hpp"
#include "support/text_lines.hpp"

namespace hw::test {
namespace {

namespace fs = std::filesystem;

TEST(ListHeader, NamesTheEditionAsFindDoes) {
  InstallHome home;
  const fs::path game = home.add_steam_game();
  MissionFolder elsewhere(false);
  struct Case {
    std::string folder;
    std::string first_line;
  };
  const Case cases[] = {
      {"classic", "The 1994 floppy edition's 60 mission files, in"},
      {"collectors_cd", "The 1995 CD edition's 105 mission files, all but TRAIN.TIE, in"},
      {"remastered", "The 1998 Windows edition's 105 mission files, all but TRAIN.TIE, in"},
  };
  const ProgramResult found = run_hangarwright({"--find"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    const fs::path folder = game / c.folder / "MISSION";
    const ProgramResult listed = run_hangarwright({"-C", folder.string(), "--list"});
    EXPECT_EQ(listed.status, 0) << listed.err;
    const std::vector<std::string> lines = lines_of(listed.out);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], c.first_line);
    EXPECT_EQ(lines[1], "  " + folder.string());
    EXPECT_EQ(lines[2], "* marks a mission whose craft or beam is not its default.");
    // --find's label of the same folder names the same edition.
    const std::string edition = c.first_line.substr(4, c.first_line.find("'s ") - 4);
    EXPECT_NE(found.out.find(folder.string() + "\tSteam, " + edition + "\n"), std::string::npos)
        << found.out;
  }
}

}  // namespace
}  // namespace hw::test
