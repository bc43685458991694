// The screens for one mission read their file before they ask anything: a file no write would
// take ends the screen there, naming the file and its problem, instead of after a craft, a beam
// and "Y". The tractor-beam screens, which read nothing first, still stop at the write.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "missions/mission_file.hpp"
#include "support/mission_folder.hpp"
#include "support/scripted_terminal.hpp"

namespace hw::test {
namespace {

void scramble(Bytes& bytes) {
  bytes[0] = 0x62;
  bytes[1] = 0x62;
}
void cut_after_beam(Bytes& bytes) {
  bytes.resize(first_craft_position + 10);
}
void no_player(Bytes& bytes) {
  bytes[first_craft_position - 1 + player_craft_distance] = 0;
}

struct Case {
  const char* label;
  ScreenId screen;
  int number;  // battle or set
  int mission;
  std::string file;
  std::function<void(Bytes&)> spoil;
  std::string reason;  // empty: the words the file layer gives the problem
  int waits;           // keys taken before the refusal
};

TEST(UnsoundMission, TheScreenEndsBeforeItAsksAnything) {
  const std::string wrong_format = "not this game's format (it does not start with FF FF)";
  const std::vector<Case> cases = {
      {"campaign, scrambled", ScreenId::mission_edit, 5, 1, "B5M1IW.TIE", scramble, wrong_format,
       0},
      {"campaign, too short", ScreenId::mission_edit, 5, 1, "B5M1IW.TIE", cut_after_beam,
       "too short: 519 bytes, needs at least 525", 0},
      {"campaign, no player's group", ScreenId::mission_edit, 5, 1, "B5M1IW.TIE", no_player, "", 0},
      {"Combat Chamber, scrambled", ScreenId::chamber_mission_edit, 2, 3, "HI3M.TIE", scramble,
       wrong_format, 0},
      {"Combat Chamber, no player's group", ScreenId::chamber_mission_edit, 2, 3, "HI3M.TIE",
       no_player, "", 0},
      // Nothing read first: the number and the "Y" come before the write refuses the file.
      {"tractor beam, scrambled", ScreenId::add_beam_one_mission_in_battle, 5, 1, "B5M1IW.TIE",
       scramble, wrong_format, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    MissionFolder folder;
    Bytes spoilt = folder.read(c.file);
    c.spoil(spoilt);
    folder.write(c.file, spoilt);
    Harness h;
    h.session.current.battle = c.number;
    h.session.current.mission = c.mission;
    h.session.current.file_name = c.file;
    h.terminal.type({"1", "Y", "Y", " "});
    std::string reason = c.reason;
    if (reason.empty()) {
      reason = problem_text(inspect_mission(h.files, c.file, first_craft_position),
                            first_craft_position);
    }
    try {
      h.show(c.screen);
      ADD_FAILURE() << "the screen went on";
    } catch (const MissionFileError& error) {
      EXPECT_EQ(error.what(), c.file + ": cannot write: " + reason);
    }
    EXPECT_EQ(h.terminal.waits, c.waits);
    EXPECT_EQ(folder.read(c.file), spoilt);
  }
}

// The keys of the trip from the main menu: "1", battle "5", mission "1", and the refusal.
TEST(UnsoundMission, TheKeysToTheMissionScreenReachTheRefusalAtOnce) {
  MissionFolder folder;
  Bytes spoilt = folder.read("B5M1IW.TIE");
  scramble(spoilt);
  folder.write("B5M1IW.TIE", spoilt);
  Harness h;
  h.terminal.type_chars("1511Y");
  EXPECT_THROW(h.run(ScreenId::main_menu), MissionFileError);
  EXPECT_EQ(h.terminal.waits, 3);
  EXPECT_EQ(h.terminal.output.find("Select New Ship:"), std::string::npos);
}

}  // namespace
}  // namespace hw::test
