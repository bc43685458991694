// The Edit Ships screens for batches and for the Combat Chamber: what each one shows, where each
// accepted key leads, and that every other key changes nothing.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "support/ignored_keys.hpp"
#include "support/mission_folder.hpp"
#include "support/scripted_terminal.hpp"
#include "support/transcript.hpp"

namespace hw::test {
namespace {

// Shows one screen with the keys typed so far: the screen it names next, or none when it is
// still waiting for a key.
void start_at(Harness& h, int battle, int mission) {
  h.session.current.battle = battle;
  h.session.current.mission = mission;
}

const std::string ship_list =
    "1) TIE Fighter\n2) TIE Interceptor\n3) TIE Bomber\n4) TIE Advanced\n5) Assault Gunboat\n"
    "6) TIE Defender\nE) Abort\n\n";
constexpr std::string_view ship_list_colours = "WWWWWWW ";

// One letter per screen row: Y yellow, W white, R blinking light red, a blank for an empty row.
// Every character on a row must have the row's colour on a black background.
void expect_colours(const VtermScreen& screen, std::string_view codes) {
  for (int row = 1; row <= VtermScreen::rows; ++row) {
    const char code = row <= static_cast<int>(codes.size()) ? codes[row - 1] : ' ';
    SCOPED_TRACE("row " + std::to_string(row) + ": " + screen.row_text(row));
    for (int column = 1; column <= VtermScreen::columns; ++column) {
      const Cell cell = screen.cell(row, column);
      EXPECT_EQ(cell.bg, 0) << "column " << column;
      if (cell.text == " ") continue;
      ASSERT_NE(code, ' ') << "text on a row that should be empty";
      const int fg = code == 'Y' ? 11 : code == 'W' ? 15 : 9;  // SGR 93, 97 and 91
      EXPECT_EQ(cell.fg, fg) << "column " << column;
      EXPECT_EQ(cell.blink, code == 'R') << "column " << column;
    }
  }
}

struct DrawCase {
  const char* label;
  ScreenId screen;
  int battle;  // or set
  int mission;
  std::vector<Key> keys;
  std::string text;  // everything written since the screen was cleared
  std::string colours;
};

TEST(EditScreens, DrawTheirLinesInTheirColours) {
  const std::string beam_question = "Add a tractor beam (Y/N):\n";
  const std::string proceed = "Proceed with change (Y/N):\n";
  const std::vector<DrawCase> cases = {
      {"whole battle, ship list",
       ScreenId::battle_edit_all,
       3,
       1,
       {},
       "Edit all of Battle 3 :\n----------------------\n\n" + ship_list + "Select New Ship:\n",
       "YY " + std::string(ship_list_colours) + "Y"},
      {"whole battle, warning",
       ScreenId::battle_edit_all,
       3,
       1,
       {"4", "Y"},
       "Edit all of Battle 3 :\n----------------------\n\n" + ship_list + "Select New Ship:\n" +
           beam_question +
           "*WARNING* You are about to write changes to battle 3 \n"
           "New Ship type will be a TIE Advanced with a tractor beam!\n" +
           proceed,
       "YY " + std::string(ship_list_colours) + "YYRRY"},
      {"whole battle, written",
       ScreenId::battle_edit_all,
       7,
       1,
       {"1", "n", "Y"},
       "Edit all of Battle 7 :\n----------------------\n\n" + ship_list + "Select New Ship:\n" +
           beam_question +
           "*WARNING* You are about to write changes to battle 7 \n"
           "New Ship type will be a TIE Fighter with no tractor beam!\n" +
           proceed + "Changes Written!\nPress Space Bar...\n",
       "YY " + std::string(ship_list_colours) + "YYRRYWY"},
      {"all battles, warning",
       ScreenId::campaign_edit_all,
       4,
       2,
       {"5", "n"},
       "Edit all battles, all missions:\n--------------------------------\n" + ship_list +
           "Select new ship:\n" + beam_question +
           "*WARNING* You are about to write changes to ALL battles!\n"
           "New Ship type will be a Assault Gunboat with no tractor beam!\n" +
           proceed,
       "YY" + std::string(ship_list_colours) + "YYRRY"},
      {"Combat Chamber menu",
       ScreenId::chamber_menu,
       1,
       1,
       {},
       "Edit Combat Chamber Ships:\n---------------------------\n1) TIE Fighter\n"
       "2) TIE Interceptor\n3) TIE Bomber\n4) TIE Advanced\n5) Assault Gunboat\n"
       "6) TIE Defender\n7) All Combat Chamber Missions\nE) Abort\n\nSelect Mission Set:\n",
       "YYWWWWWWWW Y"},
      {"set 6 screen",
       ScreenId::chamber_set_menu,
       6,
       1,
       {},
       "Edit TIE Defender Mission Sets:\n-----------------------------------\n"
       "Enter Mission Number to Edit (1-4), 'A' to change all\n"
       "missions in this set, or 'E' to exit to the edit combat chamber missions\n"
       "menu. \n\nEnter Selection:\n",
       "YYWWW Y"},
      {"set 5 screen",
       ScreenId::chamber_set_menu,
       5,
       1,
       {},
       "Edit Assault Gunboat Mission Sets:\n-----------------------------------\n"
       "Enter Mission Number to Edit (1-4), 'A' to change all\n"
       "missions in this set, or 'E' to exit to the edit combat chamber missions\n"
       "menu. \n\nEnter Selection:\n",
       "YYWWW Y"},
      {"set 1 mission 1, warning",
       ScreenId::chamber_mission_edit,
       1,
       1,
       {"1", "Y"},
       "Edit TIE Fighter missions, Mission 1 :\n-------------------------------------------\n" +
           ship_list + "Select new ship:\n" + beam_question +
           "*WARNING* You are about to write changes to HF1W.TIE\n"
           "New Ship type will be a TIE Fighter with a tractor beam!\n" +
           proceed,
       "YY" + std::string(ship_list_colours) + "YYRRY"},
      {"set 2 mission 3, ship list",
       ScreenId::chamber_mission_edit,
       2,
       3,
       {},
       "Edit TIE Interceptor missions, Mission 3 :\n"
       "-------------------------------------------\n" +
           ship_list + "Select new ship:\n",
       "YY" + std::string(ship_list_colours) + "Y"},
      {"whole set 3, warning",
       ScreenId::chamber_set_edit_all,
       3,
       2,
       {"6", "N"},
       "Edit all of TIE Bomber mission set:\n-----------------------------------------\n" +
           ship_list + "Select new ship:\n" + beam_question +
           "*WARNING* You are about to write changes to a mission set!\n"
           "New Ship type will be a TIE Defender with no tractor beam!\n" +
           proceed,
       "YY" + std::string(ship_list_colours) + "YYRRY"},
      {"all Combat Chamber missions, warning",
       ScreenId::chamber_edit_all,
       7,
       5,
       {"2", "y"},
       "Edit all Combat Chamber missions:\n----------------------------------\n" + ship_list +
           "Select new ship:\n" + beam_question +
           "*WARNING* You are about to write changes to the Combat Chamber missions!\n"
           "New Ship type will be a TIE Interceptor with a tractor beam!\n" +
           proceed,
       "YY" + std::string(ship_list_colours) + "YYRRY"},
      // The campaign mission screen runs on the same road.
      {"battle 2 mission 2, warning",
       ScreenId::mission_edit,
       2,
       2,
       {"6", "Y"},
       "Edit Battle 2 , Mission 2 Menu:\n-------------------------------\n"
       "Battle 2 , Mission 2 has a default ship setting of:\nTIE Bomber with no tractor beam.\n"
       "\nBattle 2 , Mission 2 currently has a ship setting of:\n"
       "TIE Bomber with no tractor beam.\n\n" +
           ship_list + "Select New Ship:\n" + beam_question +
           "*WARNING* You are about to write changes to B2M2BW.TIE\n"
           "New Ship type will be a TIE Defender with a tractor beam!\n" +
           proceed,
       "YYWW WW " + std::string(ship_list_colours) + "YYRRY"},
  };
  for (const DrawCase& c : cases) {
    SCOPED_TRACE(c.label);
    MissionFolder folder;
    Harness h;
    start_at(h, c.battle, c.mission);
    if (c.screen == ScreenId::mission_edit) h.session.current.file_name = "B2M2BW.TIE";
    for (const Key& key : c.keys) h.terminal.type({key});
    EXPECT_EQ(h.show_until_waiting(c.screen), std::nullopt);
    EXPECT_EQ(screen_transcript(h.terminal.output), c.text);
    expect_colours(h.terminal.screen, c.colours);
  }
}

struct NavigationCase {
  const char* label;
  ScreenId screen;
  int battle;
  int mission;
  std::vector<Key> keys;
  ScreenId next;
  int next_battle;
  int next_mission;
};

// Each case ends on an accepted key; the keys before it that a screen does not accept are
// passed over. None of these paths writes a file.
TEST(EditScreens, AcceptedKeysLeadWhereTheySay) {
  using S = ScreenId;
  const std::vector<NavigationCase> cases = {
      {"Edit Ships A", S::edit_ships_menu, 2, 3, {"A"}, S::campaign_edit_all, 2, 3},
      {"Edit Ships a after Up",
       S::edit_ships_menu,
       2,
       3,
       {"\x1b[A", "a"},
       S::campaign_edit_all,
       2,
       3},
      {"Edit Ships C", S::edit_ships_menu, 2, 3, {"C"}, S::chamber_menu, 2, 3},
      {"Edit Ships c", S::edit_ships_menu, 2, 3, {"c"}, S::chamber_menu, 2, 3},
      {"Edit Battle A", S::battle_menu, 4, 1, {"A"}, S::battle_edit_all, 4, 1},
      {"Edit Battle a after Up", S::battle_menu, 4, 1, {"\x1b[A", "a"}, S::battle_edit_all, 4, 1},
      {"whole battle E", S::battle_edit_all, 4, 1, {"E"}, S::battle_menu, 4, 1},
      {"whole battle e", S::battle_edit_all, 4, 1, {"e"}, S::battle_menu, 4, 1},
      {"whole battle refused", S::battle_edit_all, 4, 1, {"3", "Y", "N"}, S::battle_edit_all, 4, 1},
      {"all battles E", S::campaign_edit_all, 4, 1, {"E"}, S::edit_ships_menu, 4, 1},
      {"all battles e", S::campaign_edit_all, 4, 1, {"e"}, S::edit_ships_menu, 4, 1},
      {"all battles refused",
       S::campaign_edit_all,
       4,
       1,
       {"3", "n", "n"},
       S::campaign_edit_all,
       4,
       1},
      {"chamber 1", S::chamber_menu, 7, 5, {"1"}, S::chamber_set_menu, 1, 5},
      {"chamber 6 after 8, 0 and A",
       S::chamber_menu,
       7,
       5,
       {"8", "0", "A", "6"},
       S::chamber_set_menu,
       6,
       5},
      {"chamber 7 keeps the set", S::chamber_menu, 3, 2, {"7"}, S::chamber_edit_all, 3, 2},
      {"chamber E", S::chamber_menu, 3, 2, {"E"}, S::edit_ships_menu, 3, 2},
      {"chamber e", S::chamber_menu, 3, 2, {"e"}, S::edit_ships_menu, 3, 2},
      {"set 1", S::chamber_set_menu, 2, 3, {"1"}, S::chamber_mission_edit, 2, 1},
      {"set 4 after 5", S::chamber_set_menu, 2, 3, {"5", "4"}, S::chamber_mission_edit, 2, 4},
      {"set A", S::chamber_set_menu, 2, 3, {"A"}, S::chamber_set_edit_all, 2, 3},
      {"set a", S::chamber_set_menu, 2, 3, {"a"}, S::chamber_set_edit_all, 2, 3},
      {"set E", S::chamber_set_menu, 2, 3, {"E"}, S::chamber_menu, 2, 3},
      {"set e", S::chamber_set_menu, 2, 3, {"e"}, S::chamber_menu, 2, 3},
      {"chamber mission E", S::chamber_mission_edit, 2, 3, {"E"}, S::chamber_set_menu, 2, 3},
      {"chamber mission e", S::chamber_mission_edit, 2, 3, {"e"}, S::chamber_set_menu, 2, 3},
      {"chamber mission refused",
       S::chamber_mission_edit,
       2,
       3,
       {"1", "y", "N"},
       S::chamber_mission_edit,
       2,
       3},
      {"whole set E", S::chamber_set_edit_all, 5, 2, {"E"}, S::chamber_set_menu, 5, 2},
      {"whole set e", S::chamber_set_edit_all, 5, 2, {"e"}, S::chamber_set_menu, 5, 2},
      {"whole set refused",
       S::chamber_set_edit_all,
       5,
       2,
       {"2", "N", "n"},
       S::chamber_set_edit_all,
       5,
       2},
      {"all chamber E", S::chamber_edit_all, 5, 2, {"E"}, S::chamber_menu, 5, 2},
      {"all chamber e", S::chamber_edit_all, 5, 2, {"e"}, S::chamber_menu, 5, 2},
      {"all chamber refused",
       S::chamber_edit_all,
       5,
       2,
       {"6", "Y", "N"},
       S::chamber_edit_all,
       5,
       2},
  };
  for (const NavigationCase& c : cases) {
    SCOPED_TRACE(c.label);
    MissionFolder folder;
    const auto before = folder.snapshot();
    Harness h;
    start_at(h, c.battle, c.mission);
    for (const Key& key : c.keys) h.terminal.type({key});
    EXPECT_EQ(h.show_until_waiting(c.screen), c.next);
    EXPECT_EQ(h.terminal.waits, static_cast<int>(c.keys.size()));
    EXPECT_EQ(h.session.current.battle, c.next_battle);
    EXPECT_EQ(h.session.current.mission, c.next_mission);
    EXPECT_EQ(folder.snapshot(), before);
  }
}

struct WrittenScreenCase {
  ScreenId screen;
  int battle;
  int mission;
};

// After the writes and the space bar a batch or Combat Chamber screen shows itself again, for the
// same battle or set and mission; it never goes back to a menu by itself.
TEST(EditScreens, TheSpaceBarAfterTheWritesShowsTheSameScreen) {
  const std::vector<WrittenScreenCase> cases = {
      {ScreenId::battle_edit_all, 6, 2},      {ScreenId::campaign_edit_all, 3, 1},
      {ScreenId::chamber_mission_edit, 4, 3}, {ScreenId::chamber_set_edit_all, 2, 4},
      {ScreenId::chamber_edit_all, 1, 1},
  };
  for (const WrittenScreenCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.screen));
    MissionFolder folder;
    Harness h;
    start_at(h, c.battle, c.mission);
    h.terminal.type({"4", "Y", "Y", "\r", "x", " "});
    EXPECT_EQ(h.show_until_waiting(c.screen), c.screen);
    EXPECT_EQ(h.terminal.waits, 6);
    EXPECT_EQ(h.session.current.battle, c.battle);
    EXPECT_EQ(h.session.current.mission, c.mission);
  }
}

// Keys a screen does not take leave the same output, the same current values and the same files
// as if they had never been typed, at every point where a key is waited for.
TEST(EditScreens, KeysNotAcceptedChangeNothing) {
  using S = ScreenId;
  const Key up = "\x1b[A", left = "\x1b[D", f1 = "\x1bOP",
            alt_a =
                "\x1b"
                "a";
  const std::vector<IgnoredCase> cases = {
      {"Edit Ships menu",
       S::edit_ships_menu,
       1,
       1,
       {},
       {"8", "9", "0", "B", "\r", up, left, f1, alt_a}},
      {"Edit Battle menu", S::battle_menu, 2, 1, {}, {"6", "7", "B", "c", up, alt_a}},
      {"Combat Chamber menu", S::chamber_menu, 2, 1, {}, {"8", "0", "A", "a", "9", up, left}},
      {"set screen", S::chamber_set_menu, 2, 1, {}, {"5", "6", "0", "7", "B", "\r", up, f1}},
      {"whole battle ship list", S::battle_edit_all, 2, 1, {}, {"0", "7", "A", "Y", up, f1}},
      {"all battles ship list", S::campaign_edit_all, 2, 1, {}, {"0", "7", "a", "n", up}},
      {"chamber mission ship list", S::chamber_mission_edit, 2, 1, {}, {"0", "7", "Y", up}},
      {"whole set ship list", S::chamber_set_edit_all, 2, 1, {}, {"0", "9", "A", up}},
      {"all chamber ship list", S::chamber_edit_all, 2, 1, {}, {"0", "7", "y", up, left}},
      {"beam question", S::battle_edit_all, 2, 1, {"3"}, {"E", "e", "1", "\r", up}},
      {"chamber beam question", S::chamber_set_edit_all, 2, 1, {"3"}, {"E", "e", "7", up}},
      {"confirmation", S::campaign_edit_all, 2, 1, {"3", "Y"}, {"E", "e", "1", "\r", up}},
      {"chamber confirmation", S::chamber_edit_all, 2, 1, {"3", "Y"}, {"E", "5", "\r", up}},
      {"space-bar wait", S::battle_edit_all, 2, 1, {"3", "Y", "Y"}, {"\r", "E", "Y", up}},
      {"chamber space-bar wait",
       S::chamber_mission_edit,
       2,
       1,
       {"3", "Y", "Y"},
       {"\r", "e", "n", up}},
  };
  expect_keys_ignored(cases);
}

// Through the dispatcher: the Combat Chamber branch opened from the main menu, a whole-set edit
// of set 2, and "E" all the way back.
TEST(EditScreens, CombatChamberJourneyFromTheMainMenuAndBack) {
  MissionFolder folder;
  auto expected = folder.snapshot();
  Harness h;
  h.terminal.type_chars("1c2a5YY EEEE");
  EXPECT_FALSE(h.run(ScreenId::main_menu));
  EXPECT_EQ(h.terminal.screen.row_text(7), "Main Menu:");
  for (const char* name : {"HI1W.TIE", "HI2W.TIE", "HI3M.TIE", "HI4M.TIE"}) {
    expected[name][508] = 16;
    expected[name][512] = 1;
  }
  EXPECT_EQ(folder.snapshot(), expected);
}

}  // namespace
}  // namespace hw::test
