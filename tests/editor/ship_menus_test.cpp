// The Edit Ships menu, the Edit Battle menu and the campaign mission screen: what each shows,
// cell for cell, what the mission screen reads and writes, and what it does without its file.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "missions/catalogue.hpp"
#include "missions/mission_file.hpp"
#include "support/mission_folder.hpp"
#include "support/screen_expect.hpp"
#include "support/scripted_terminal.hpp"
#include "support/system_words.hpp"

namespace hw::test {
namespace {

constexpr Colour Y = colour::yellow, W = colour::white, R = colour::warning;

// Queues a table row's keys in order. Key lists of varying length live in vectors, while the
// terminal's own call is given a braced list, so each key goes in as a list of one.
void type(Harness& h, const std::vector<Key>& keys) {
  for (const Key& key : keys) h.terminal.type({key});
}

// The mission screen's current values, as the Edit Battle menu leaves them.
void at_mission(Harness& h, int battle, int mission) {
  h.session.current.battle = battle;
  h.session.current.mission = mission;
  // The result is dereferenced unchecked, so battle and mission must name a campaign mission that
  // exists. The file name has to agree with the two numbers, because the screen's titles use the
  // numbers and its file errors use the name.
  h.session.current.file_name = std::string(*campaign_file_name(battle, mission));
}

// Rows and columns count from 1. A prompt that ends its row without a newline leaves the cursor
// one past its text: "Enter Selection:" has 16 characters, so column 17.
void expect_cursor_after(const VtermScreen& screen, int row, int column) {
  EXPECT_EQ(screen.cursor_row(), row);
  EXPECT_EQ(screen.cursor_column(), column);
  EXPECT_TRUE(screen.cursor_visible());
}

const std::vector<Line> edit_ships_lines = {
    {{Y, "Edit Ships Menu:"}},
    {{Y, "-----------------"}},
    {{W, "#) Enter battle number to edit."}},
    {{W, "A) Edit all missions in all battles."}},
    {{W, "C) Edit the Combat Chamber missions."}},
    {{W, "T) Add tractor beam weapons only."}},
    {{W, "E) Abort"}},
    {},
    {{Y, "Enter Selection:"}},
};

// The number is padded with a space on each side because it is a piece of its own between "Edit
// Battle" and "Menu:", and it also ends the "A)" line, which therefore expects a trailing space.
std::vector<Line> battle_lines(int battle) {
  const std::string number = " " + std::to_string(battle) + " ";
  return {
      {{Y, "Edit Battle"}, {Y, number}, {Y, "Menu:"}},
      {{Y, "--------------------"}},
      {{W, "#) Enter mission number to edit (6 max)"}},
      {{W, "A) Edit all missions in battle"}, {W, number}},
      {{W, "E) Abort and return to the edit ships menu."}},
      {},
      {{Y, "Enter Selection:"}},
  };
}

// The mission screen down to "Select New Ship:", with `current` as the line the file gives.
std::vector<Line> mission_lines(int battle, int mission, const std::string& current) {
  // These 17 rows are the base for the tests below. What the screen prints after a ship key starts
  // at row 18, so adding or removing a row here also moves the cursor rows and the row_text(20)
  // check.
  const std::string b = " " + std::to_string(battle) + " ", m = " " + std::to_string(mission) + " ";
  return {
      {{Y, "Edit Battle" + b + ", Mission" + m + "Menu:"}},
      {{Y, "-------------------------------"}},
      {{W, "Battle" + b + ", Mission" + m + "has a default ship setting of:"}},
      {{W, std::string(default_setting_text(battle, mission))}},
      {},
      {{W, "Battle" + b + ", Mission" + m + "currently has a ship setting of:"}},
      {{W, current}},
      {},
      {{W, "1) TIE Fighter"}},
      {{W, "2) TIE Interceptor"}},
      {{W, "3) TIE Bomber"}},
      {{W, "4) TIE Advanced"}},
      {{W, "5) Assault Gunboat"}},
      {{W, "6) TIE Defender"}},
      {{W, "E) Abort"}},
      {},
      {{Y, "Select New Ship:"}},
  };
}

TEST(ShipMenus, EditShipsAndEditBattleMenusShowTheirTables) {
  {
    SCOPED_TRACE("Edit Ships menu");
    Harness h;
    // No keys are queued, so the screen stops at its first wait. An empty result means it was
    // still waiting for a key, whereas a screen that finished gives the id of the next one.
    EXPECT_EQ(h.show_until_waiting(ScreenId::edit_ships_menu), std::nullopt);
    expect_screen(h.terminal.screen, edit_ships_lines);
    expect_cursor_after(h.terminal.screen, 9, 17);
  }
  for (int battle = 1; battle <= 7; ++battle) {
    SCOPED_TRACE("Edit Battle menu " + std::to_string(battle));
    Harness h;
    h.session.current.battle = battle;
    EXPECT_EQ(h.show_until_waiting(ScreenId::battle_menu), std::nullopt);
    expect_screen(h.terminal.screen, battle_lines(battle));
    expect_cursor_after(h.terminal.screen, 7, 17);
  }
}

// The shown line is built from three pieces: craft and "with", the article or "no", and the beam's
// name. Craft 5 with beam 4 loses only the middle piece and reads "TIE Fighter withtractor beam.";
// craft 10 with beam 200 loses the first two and leaves "tractor beam.".
struct CurrentCase {
  int battle;
  int mission;
  std::uint8_t craft;  // as stored at the mission's craft position
  std::uint8_t beam;
  std::string shown;
};

// The current setting comes from the player's group of that mission; beams the menus cannot set
// are named too, and a value that names no craft or beam leaves its piece out of the line.
TEST(MissionScreen, ShowsTheSettingTheFileHolds) {
  const std::vector<CurrentCase> cases = {
      {3, 2, 7, 0, "TIE Bomber with no tractor beam."},
      {1, 1, 5, 0, "TIE Fighter with no tractor beam."},
      {7, 4, 9, 1, "TIE Defender with a tractor beam."},
      {4, 5, 16, 1, "Assault Gunboat with a tractor beam."},
      {2, 2, 6, 0, "TIE Interceptor with no tractor beam."},
      {2, 3, 8, 1, "TIE Advanced with a tractor beam."},
      {3, 1, 3, 0, " no tractor beam."},
      {3, 1, 5, 2, "TIE Fighter with a jamming beam."},
      {3, 1, 12, 3, "Missile Boat with a decoy beam."},
      {3, 1, 5, 4, "TIE Fighter withtractor beam."},
      {5, 4, 255, 1, " a tractor beam."},
      {6, 1, 10, 200, "tractor beam."},
  };
  for (const CurrentCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.battle) + "," + std::to_string(c.mission) + ": " + c.shown);
    MissionFolder folder;
    const std::string name(*campaign_file_name(c.battle, c.mission));
    const auto position =
        static_cast<std::size_t>(craft_position(Family::campaign, c.battle, c.mission));
    Bytes bytes = folder.read(name);
    // craft_position counts from 1, so the craft byte is at position - 1 and the beam byte four
    // further on, at position + 3. For position 509 these are offsets 508 and 512.
    bytes[position - 1] = c.craft;
    bytes[position + 3] = c.beam;
    if (position != 509) {  // the first group holds something else in battle 2 missions 2 and 3
      // A decoy for missions whose player's group is not the first: a screen that always read
      // offsets 508 and 512 would show an Assault Gunboat with a jamming beam and fail the
      // comparison.
      bytes[508] = 16;
      bytes[512] = 2;
    }
    folder.write(name, bytes);
    // Taken after the case's bytes are stored, so the comparison at the end shows that merely
    // displaying a mission changes no file.
    const auto before = folder.snapshot();

    Harness h;
    at_mission(h, c.battle, c.mission);
    EXPECT_EQ(h.show_until_waiting(ScreenId::mission_edit), std::nullopt);
    expect_screen(h.terminal.screen, mission_lines(c.battle, c.mission, c.shown));
    expect_cursor_after(h.terminal.screen, 18, 1);
    EXPECT_EQ(folder.snapshot(), before);
  }
}

TEST(MissionScreen, WarnsConfirmsWritesAndWaitsForTheSpaceBar) {
  MissionFolder folder;
  Harness h;
  at_mission(h, 3, 2);
  std::vector<Line> lines = mission_lines(3, 2, "TIE Bomber with no tractor beam.");
  h.terminal.type({"4", "Y"});
  EXPECT_EQ(h.show_until_waiting(ScreenId::mission_edit), std::nullopt);
  // Answers are not echoed, so each prompt fills a row by itself: the beam question is row 18, the
  // warning rows 19 and 20, the confirmation row 21, and the cursor waits at the start of row 22.
  lines.push_back({{Y, "Add a tractor beam (Y/N):"}});
  lines.push_back({{R, "*WARNING* You are about to write changes to "}, {R, "B3M2BM.TIE"}});
  lines.push_back({{R, "New Ship type will be a TIE Advanced with a tractor beam!"}});
  lines.push_back({{Y, "Proceed with change (Y/N):"}});
  {
    SCOPED_TRACE("at the confirmation");
    expect_screen(h.terminal.screen, lines);
    expect_cursor_after(h.terminal.screen, 22, 1);
  }

  const auto before = folder.snapshot();
  Harness written;
  at_mission(written, 3, 2);
  // Enter is not accepted at the space-bar wait, so the screen is still waiting when the keys run
  // out. The expected rows still say "TIE Bomber" on the current-setting line: the first harness
  // stopped at the confirmation without writing, and that line is not redrawn after this write.
  written.terminal.type({"4", "Y", "Y", "\r"});
  EXPECT_EQ(written.show_until_waiting(ScreenId::mission_edit), std::nullopt);
  lines.push_back({{W, "Changes Written!"}});
  lines.push_back({{Y, "Press Space Bar..."}});
  {
    SCOPED_TRACE("at the space-bar wait");
    expect_screen(written.terminal.screen, lines);
    expect_cursor_after(written.terminal.screen, 24, 1);
  }
  auto expected = before;
  expected["B3M2BM.TIE"][508] = 8;
  expected["B3M2BM.TIE"][512] = 1;
  EXPECT_EQ(folder.snapshot(), expected);

  // The space bar shows the same mission again, read afresh; Enter before it does nothing.
  Harness again;
  at_mission(again, 3, 2);
  again.terminal.type({"4", "N", "Y", "\r", " "});
  EXPECT_EQ(again.show_until_waiting(ScreenId::mission_edit), ScreenId::mission_edit);
  // Five keys, five waits: the ignored Enter counts as one too. The second call below then draws
  // the screen from the file, which now holds craft 8 and beam 0.
  EXPECT_EQ(again.terminal.waits, 5);
  EXPECT_EQ(again.show_until_waiting(ScreenId::mission_edit), std::nullopt);
  expect_screen(again.terminal.screen, mission_lines(3, 2, "TIE Advanced with no tractor beam."));
}

struct WriteCase {
  int battle;
  int mission;
  std::vector<Key> keys;  // ship key and beam answer
  CraftCode craft;
  BeamFlag beam;
  std::string setting_line;
};

// Each ship key writes its game code with the beam answered, into the player's group of exactly
// that mission's file, and the screen then shows itself again.
TEST(MissionScreen, ShipKeysWriteTheirCodesIntoThatMissionOnly) {
  const std::vector<WriteCase> cases = {
      {1, 1, {"1", "Y"}, 5, 1, "New Ship type will be a TIE Fighter with a tractor beam!"},
      {2, 2, {"2", "n"}, 6, 0, "New Ship type will be a TIE Interceptor with no tractor beam!"},
      {2, 3, {"3", "y"}, 7, 1, "New Ship type will be a TIE Bomber with a tractor beam!"},
      {3, 2, {"4", "N"}, 8, 0, "New Ship type will be a TIE Advanced with no tractor beam!"},
      {2, 2, {"5", "N"}, 16, 0, "New Ship type will be a Assault Gunboat with no tractor beam!"},
      {7, 5, {"6", "Y"}, 9, 1, "New Ship type will be a TIE Defender with a tractor beam!"},
      {6, 4, {"5", "y"}, 16, 1, "New Ship type will be a Assault Gunboat with a tractor beam!"},
  };
  for (const WriteCase& c : cases) {
    const std::string name(*campaign_file_name(c.battle, c.mission));
    SCOPED_TRACE(name + " " + c.keys.front() + c.keys.back());
    MissionFolder folder;
    // The snapshot covers the whole folder and only two bytes of it are changed below, so a write
    // to another mission's file, or to another byte of this one, fails the comparison.
    auto expected = folder.snapshot();
    Harness h;
    at_mission(h, c.battle, c.mission);
    type(h, c.keys);
    h.terminal.type({"y", " "});
    EXPECT_EQ(h.show_until_waiting(ScreenId::mission_edit), ScreenId::mission_edit);
    // The finished screen stays readable until the next one is shown, so its second warning line
    // can still be checked on row 20.
    EXPECT_EQ(h.terminal.screen.row_text(20), c.setting_line);
    const auto position =
        static_cast<std::size_t>(craft_position(Family::campaign, c.battle, c.mission));
    expected[name][position - 1] = c.craft;
    expected[name][position + 3] = c.beam;
    EXPECT_EQ(folder.snapshot(), expected);
    // The choice also stays in the session after the write, as the same codes that went into the
    // file.
    EXPECT_EQ(h.session.current.new_craft, c.craft);
    EXPECT_EQ(h.session.current.new_beam, c.beam);
  }
}

// "E" at the ship list and "N" at the confirmation write nothing. "E" goes back to the Edit
// Battle menu of the same battle; "N" shows the same mission again from its title.
TEST(MissionScreen, AbortAndNoWriteNothing) {
  struct Case {
    std::vector<Key> keys;
    ScreenId next;
  };
  const std::vector<Case> cases = {
      {{"E"}, ScreenId::battle_menu},
      {{"e"}, ScreenId::battle_menu},
      {{"6", "Y", "N"}, ScreenId::mission_edit},
      {{"1", "n", "n"}, ScreenId::mission_edit},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys.back() + std::to_string(c.keys.size()));
    MissionFolder folder;
    const auto before = folder.snapshot();
    Harness h;
    at_mission(h, 2, 3);
    type(h, c.keys);
    EXPECT_EQ(h.show_until_waiting(ScreenId::mission_edit), c.next);
    // One wait for each key shows that neither way out stops at the space bar: "6", "Y", "N" takes
    // three waits and the screen is done.
    EXPECT_EQ(h.terminal.waits, static_cast<int>(c.keys.size()));
    EXPECT_EQ(h.session.current.battle, 2);
    EXPECT_EQ(h.session.current.mission, 3);
    EXPECT_EQ(folder.snapshot(), before);
    // The same harness goes on to the next screen, so the battle and mission kept in the session
    // must be enough to draw it. After "N" the mission still shows its old setting.
    EXPECT_EQ(h.show_until_waiting(c.next), std::nullopt);
    if (c.next == ScreenId::mission_edit) {
      expect_screen(h.terminal.screen,
                    mission_lines(2, 3, "TIE Interceptor with no tractor beam."));
    } else {
      expect_screen(h.terminal.screen, battle_lines(2));
    }
  }
}

TEST(MissionScreen, AMissingFileEndsTheScreenWithItsName) {
  MissionFolder folder(false);
  Harness h;
  at_mission(h, 3, 2);
  // This key must stay unread. Zero waits below proves that the file is opened before the screen
  // asks for a ship, and the empty snapshot that the failed read created no file.
  h.terminal.type({"4"});
  try {
    h.show(ScreenId::mission_edit);
    ADD_FAILURE() << "the screen went on without its file";
  } catch (const MissionFileError& error) {
    EXPECT_EQ(error.what(), "B3M2BM.TIE: cannot open for reading: " + missing_reason());
  }
  EXPECT_EQ(h.terminal.waits, 0);
  EXPECT_TRUE(folder.snapshot().empty());
}

}  // namespace
}  // namespace hw::test
