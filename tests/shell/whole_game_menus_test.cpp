// The menus of a 13-battle edition's folder: battle numbers up to 13 in two keys, the prompts
// that say so, set 7 and the Missile Boat. The 1994 edition's screens are pinned by the other
// screen tests, which run without these files.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "missions/catalogue.hpp"
#include "randomizing/random_ship.hpp"
#include "support/key_names.hpp"
#include "support/mission_folder.hpp"
#include "support/scripted_terminal.hpp"

namespace hw::test {
namespace {

using keys::backspace, keys::enter, keys::escape, keys::up;

struct WholeGame : Harness {
  WholeGame() { session.current.edition = Edition::thirteen_battles; }
};

// The Edit Ships menu's battle key: the keys typed, the battle they give (none: still waiting)
// and what the prompt's row shows then.
TEST(WholeGameMenus, BattleNumbersAboveNineTakeTwoKeys) {
  struct Case {
    const char* label;
    std::vector<Key> keys;
    std::optional<int> battle;
    std::string prompt_row;
  };
  const std::vector<Case> cases = {
      {"2 to 9 at once", {"7"}, 7, ""},
      {"9 at once", {"9"}, 9, ""},
      {"1 waits", {"1"}, std::nullopt, "Enter Selection:1"},
      {"1 0", {"1", "0"}, 10, "Enter Selection:10"},
      {"1 3", {"1", "3"}, 13, "Enter Selection:13"},
      {"1 Enter", {"1", enter}, 1, "Enter Selection:1"},
      {"other keys ignored", {"1", "4", "x", up, "2"}, 12, "Enter Selection:12"},
      {"Backspace takes the 1 back", {"1", backspace}, std::nullopt, "Enter Selection:"},
      {"Escape takes the 1 back", {"1", escape}, std::nullopt, "Enter Selection:"},
      {"E takes the 1 back", {"1", "E"}, std::nullopt, "Enter Selection:"},
      {"e takes the 1 back", {"1", "e"}, std::nullopt, "Enter Selection:"},
      {"then a key of its own", {"1", backspace, "5"}, 5, ""},
      {"then the 1 again", {"1", escape, "1", "1"}, 11, "Enter Selection:11"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    MissionFolder folder(true, Edition::thirteen_battles);
    WholeGame h;
    h.session.current.battle = 3;
    for (const Key& key : c.keys) h.terminal.type({key});
    const std::optional<ScreenId> next = h.show_until_waiting(ScreenId::edit_ships_menu);
    EXPECT_EQ(next.has_value(), c.battle.has_value());
    if (next) {
      EXPECT_EQ(*next, ScreenId::battle_menu);
      EXPECT_EQ(h.session.current.battle, *c.battle);
    } else {
      EXPECT_EQ(h.session.current.battle, 3);
      EXPECT_EQ(h.terminal.screen.cursor_column(), static_cast<int>(c.prompt_row.size()) + 1);
    }
    if (!c.prompt_row.empty()) {
      EXPECT_EQ(h.terminal.screen.row_text(9), c.prompt_row);
    }
  }
  // "E" still leads back once the "1" is taken back.
  MissionFolder folder(true, Edition::thirteen_battles);
  WholeGame h;
  h.terminal.type({"1", backspace, "E"});
  EXPECT_EQ(h.show(ScreenId::edit_ships_menu), ScreenId::main_menu);
}

// Battle 10 from the Edit Ships menu, its first mission given the Missile Boat (choice 7) with a
// tractor beam: the two bytes of that file, and the screens on the way.
TEST(WholeGameMenus, BattleTenIsReachedAndTheMissileBoatIsOffered) {
  MissionFolder folder(true, Edition::thirteen_battles);
  const Bytes before = folder.read("B10M1GW.TIE");
  WholeGame h;
  h.terminal.type_chars("10");
  EXPECT_EQ(h.show(ScreenId::edit_ships_menu), ScreenId::battle_menu);
  h.terminal.type_chars("1");
  EXPECT_EQ(h.show(ScreenId::battle_menu), ScreenId::mission_edit);
  EXPECT_NE(h.terminal.screen.text().find("#) Enter mission number to edit (8 max)"),
            std::string::npos);
  h.terminal.type_chars("7YY ");
  EXPECT_EQ(h.show(ScreenId::mission_edit), ScreenId::mission_edit);
  const std::string shown = h.terminal.screen.text();
  for (const char* line :
       {"Edit Battle 10 , Mission 1 Menu:", "Assault Gunboat with a tractor beam.",
        "6) TIE Defender", "7) Missile Boat",
        "*WARNING* You are about to write changes to B10M1GW.TIE",
        "New Ship type will be a Missile Boat with a tractor beam!"}) {
    EXPECT_NE(shown.find(line), std::string::npos) << line << "\n" << shown;
  }
  Bytes expected = before;
  expected[508] = missile_boat;
  expected[512] = tractor_beam;
  EXPECT_EQ(folder.read("B10M1GW.TIE"), expected);
}

// Every screen that names a range or lists the craft or sets, in a 13-battle edition's folder.
TEST(WholeGameMenus, PromptsSayThirteenBattlesAndSevenSets) {
  struct Case {
    ScreenId screen;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {ScreenId::add_beam_one_battle,
       {"Enter battle number (1-13) to add the tractor beams to, or press"}},
      {ScreenId::add_beam_one_mission, {"Enter battle to edit (1-13) or press 'E' to abort."}},
      {ScreenId::add_beam_one_mission_in_battle,
       {"Enter mission number to edit (8 max) or press 'E' to abort."}},
      {ScreenId::add_beam_one_set, {"6) TIE Defender", "7) Missile Boat", "E) Abort"}},
      {ScreenId::add_beam_one_chamber_mission,
       {"Enter battle number to change (1-7), or 'E' to abort."}},
      {ScreenId::randomize_one_battle, {"#) Enter battle number to randomize. (1-13)"}},
      {ScreenId::randomize_one_mission, {"#) Enter battle number to randomize. (1-13)"}},
      {ScreenId::chamber_menu,
       {"6) TIE Defender", "7) Missile Boat", "8) All Combat Chamber Missions"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.screen));
    MissionFolder folder(true, Edition::thirteen_battles);
    WholeGame h;
    EXPECT_FALSE(h.show_until_waiting(c.screen).has_value());
    const std::string shown = h.terminal.screen.text();
    for (const std::string& line : c.lines) {
      EXPECT_NE(shown.find(line + "\n"), std::string::npos) << line << "\n" << shown;
    }
  }
}

// Set 7 and all sets at once, whose key moves to "8"; the all-battles scopes cover battles 8 to
// 13; the random draw reaches the Missile Boat.
TEST(WholeGameMenus, SetSevenAllBattlesAndTheRandomDraw) {
  MissionFolder folder(true, Edition::thirteen_battles);
  WholeGame h;
  h.terminal.type_chars("7");
  EXPECT_EQ(h.show(ScreenId::chamber_menu), ScreenId::chamber_set_menu);
  EXPECT_EQ(h.session.current.battle, 7);
  EXPECT_FALSE(h.show_until_waiting(ScreenId::chamber_set_menu).has_value());
  EXPECT_NE(h.terminal.screen.text().find("Edit Missile Boat Mission Sets:"), std::string::npos);
  h.terminal.type_chars("8");
  EXPECT_EQ(h.show(ScreenId::chamber_menu), ScreenId::chamber_edit_all);

  // All battles' tractor beams: the last mission of battle 13 included.
  const Bytes before = folder.read("B13M5AW.TIE");
  h.terminal.type_chars("Y ");
  EXPECT_EQ(h.show(ScreenId::add_beam_all_battles), ScreenId::beam_menu);
  Bytes expected = before;
  expected[512] = tractor_beam;
  EXPECT_EQ(folder.read("B13M5AW.TIE"), expected);

  h.random.add({0.99, 0.0});
  const ShipSetting drawn = random_ship_setting(h.session, {}, 13, 8);
  EXPECT_EQ(drawn, (ShipSetting{missile_boat, no_beam}));
}

}  // namespace
}  // namespace hw::test
