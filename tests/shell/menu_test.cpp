// The one chooser every menu and number prompt reads its keys with.
#include "shell/menu.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "support/key_names.hpp"
#include "support/scripted_terminal.hpp"

namespace hw::test {
namespace {

using namespace keys;

// Queues each key separately, so one wait hands over one whole key, even an arrow of several
// bytes, and the waits can be compared with the number of keys.
void type(Harness& h, const std::vector<Key>& keys) {
  for (const Key& key : keys) h.terminal.type({key});
}

// A menu with a letter that ends an arrow's bytes ("A"), a digit of its own and the number keys.
constexpr MenuChoice choices[] = {
    {number_keys, ScreenId::battle_menu},
    {'A', ScreenId::campaign_edit_all},
    {'7', ScreenId::chamber_edit_all},
    {'E', ScreenId::main_menu},
};

// Each case ends with the key that must be taken. A wait count equal to the number of keys then
// shows that the earlier ones were read and passed over, and that the last one ended the choice.
TEST(Menu, TakesTheTablesKeysInEitherCaseAndNumbersInRange) {
  struct Case {
    const char* label;
    NumberKey numbers;
    std::vector<Key> keys;  // the last one is taken
    ScreenId next;
    int battle;  // the current battle and mission after it; both are 2 before
    int mission;
  };
  const std::vector<Case> cases = {
      {"upper case", NumberKey::set, {"A"}, ScreenId::campaign_edit_all, 2, 2},
      {"lower case", NumberKey::set, {"a"}, ScreenId::campaign_edit_all, 2, 2},
      {"e is E", NumberKey::set, {"e"}, ScreenId::main_menu, 2, 2},
      {"a digit of the table is not a number",
       NumberKey::set,
       {"7"},
       ScreenId::chamber_edit_all,
       2,
       2},
      {"arrows and Alt are not letters",
       NumberKey::set,
       {up, up_ss3, alt('a'), "5"},
       ScreenId::battle_menu,
       5,
       2},
      {"keys outside the table",
       NumberKey::set,
       {"x", "Q", "#", "\r", "3"},
       ScreenId::battle_menu,
       3,
       2},
      {"numbers past the last and 0",
       NumberKey::mission_in_set,
       {"0", "5", "6", "9", "4"},
       ScreenId::battle_menu,
       2,
       4},
      {"the current battle's missions",
       NumberKey::mission_in_battle,
       {"6", "5"},
       ScreenId::battle_menu,
       2,
       5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Harness h;
    // Starting both values at 2 exposes a number kept in the wrong place. The limit depends on the
    // kind: with `mission_in_set` 5 is passed over and 4 taken, with `mission_in_battle` 6 is
    // passed over and 5 taken.
    h.session.current.battle = 2;  // five missions
    h.session.current.mission = 2;
    type(h, c.keys);
    EXPECT_EQ(choose(h.session, choices, c.numbers), c.next);
    EXPECT_EQ(h.terminal.waits, static_cast<int>(c.keys.size()));
    EXPECT_EQ(h.session.current.battle, c.battle);
    EXPECT_EQ(h.session.current.mission, c.mission);
  }
}

// The table has no `number_keys` entry, so the digits are passed over even though a number kind is
// given. The typed keys run out, and `EndOfInput` shows that none of them ended the choice.
TEST(Menu, WithoutNumberKeysNoDigitIsTaken) {
  constexpr MenuChoice letters_only[] = {{'E', ScreenId::main_menu}};
  Harness h;
  type(h, {"1", "3", "#"});
  EXPECT_THROW(choose(h.session, letters_only, NumberKey::battle), EndOfInput);
  EXPECT_EQ(h.session.current.battle, 1);
}

TEST(Menu, NumberPromptGivesTheNumberOrNoneForE) {
  struct Case {
    std::vector<Key> keys;  // the last one is taken
    std::optional<int> number;
  };
  const std::vector<Case> cases = {
      {{"6"}, 6},
      {{"0", "7", "#", up, "A", "1"}, 1},
      {{"E"}, std::nullopt},
      {{"8", "e"}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys.back());
    Harness h;
    type(h, c.keys);
    // With 6 as the last number, "0" and "7" lie just outside the range and are passed over, while
    // "6" itself is taken.
    EXPECT_EQ(choose_number(h.console, 6), c.number);
    EXPECT_EQ(h.terminal.waits, static_cast<int>(c.keys.size()));
  }
}

TEST(Menu, TakeNumberKeepsTheNumberWhereItsKindSays) {
  Harness h;
  CurrentValues& current = h.session.current;
  // The 8 is refused as a battle, the first 6 becomes the battle, the second the mission, and "E"
  // gives false: four waits for three calls.
  type(h, {"8", "6", "6", "E"});
  EXPECT_TRUE(take_number(h.session, NumberKey::battle));
  EXPECT_TRUE(take_number(h.session, NumberKey::any_mission));  // battle 6 has four missions
  EXPECT_FALSE(take_number(h.session, NumberKey::set));
  EXPECT_EQ(h.terminal.waits, 4);
  // A set's number is kept in `battle` too, so this also shows that giving up with "E" leaves the
  // earlier value alone.
  EXPECT_EQ(current.battle, 6);
  EXPECT_EQ(current.mission, 6);
}

}  // namespace
}  // namespace hw::test
