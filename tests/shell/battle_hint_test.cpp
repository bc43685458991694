// In a 13-battle folder the "1" of a battle number waits for a second key with a line of hint
// under it, and the hint goes once the key has come.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "support/key_names.hpp"
#include "support/mission_folder.hpp"
#include "support/scripted_terminal.hpp"

namespace hw::test {
namespace {

using keys::backspace;
using keys::enter;

constexpr std::string_view hint = "0-3: battles 10-13, Enter: battle 1, Backspace: back";

// Blank, or what the screen drew there after the number: no piece of the hint.
bool without_hint(const std::string& row) {
  return row.find("0-3") == std::string::npos && row.find("Backspace: back") == std::string::npos;
}

struct BattleScreen {
  ScreenId screen;
  int row;             // where the "1" is shown
  std::string before;  // what that row holds before it
  ScreenId on_back;    // where "E" leads once the "1" is taken back
};

// The Edit Ships menu shows the "1" after its prompt; the tractor-beam and randomize screens on
// the line under theirs.
const std::vector<BattleScreen> battle_screens = {
    {ScreenId::edit_ships_menu, 9, "Enter Selection:", ScreenId::main_menu},
    {ScreenId::add_beam_one_battle, 7, "", ScreenId::beam_menu},
    {ScreenId::add_beam_one_mission, 6, "", ScreenId::beam_menu},
    {ScreenId::randomize_one_battle, 6, "", ScreenId::randomize_menu},
    {ScreenId::randomize_one_mission, 7, "", ScreenId::randomize_menu},
};

TEST(BattleHint, TheOneShowsTheHintUnderItUntilTheSecondKey) {
  for (const BattleScreen& s : battle_screens) {
    SCOPED_TRACE(static_cast<int>(s.screen));
    MissionFolder folder(true, Edition::thirteen_battles);
    Harness h;
    h.session.current.edition = Edition::thirteen_battles;
    h.terminal.type({"1"});
    EXPECT_EQ(h.show_until_waiting(s.screen), std::nullopt);
    EXPECT_EQ(h.terminal.screen.row_text(s.row), s.before + "1");
    EXPECT_EQ(h.terminal.screen.row_text(s.row + 1), hint);
    EXPECT_EQ(h.terminal.screen.cursor_row(), s.row);
    EXPECT_EQ(h.terminal.screen.cursor_column(), static_cast<int>(s.before.size()) + 2);
  }
}

TEST(BattleHint, TheSecondKeyClearsTheHintAndEOrBackspaceTakesTheOneBack) {
  struct Keys {
    std::vector<Key> keys;
    std::string shown;  // on the row of the "1" once the keys have run out
  };
  const std::vector<Keys> cases = {
      {{"1", "2", "E"}, "12"}, {{"1", enter, "E"}, "1"},    {{"1", "E", "E"}, ""},
      {{"1", "e", "e"}, ""},   {{"1", backspace, "E"}, ""},
  };
  for (const BattleScreen& s : battle_screens) {
    for (const Keys& c : cases) {
      SCOPED_TRACE(static_cast<int>(s.screen));
      SCOPED_TRACE(c.shown);
      MissionFolder folder(true, Edition::thirteen_battles);
      Harness h;
      h.session.current.edition = Edition::thirteen_battles;
      for (const Key& key : c.keys) h.terminal.type({key});
      const std::optional<ScreenId> next = h.show_until_waiting(s.screen);
      EXPECT_TRUE(without_hint(h.terminal.screen.row_text(s.row + 1)));
      if (c.shown.empty()) {
        // Taken back: the row as it was, and the "E" after it leads back.
        EXPECT_EQ(next, s.on_back);
        EXPECT_EQ(h.terminal.screen.row_text(s.row), s.before);
      } else {
        EXPECT_NE(next, s.on_back);
        EXPECT_EQ(h.terminal.screen.row_text(s.row), s.before + c.shown);
      }
    }
  }
}

}  // namespace
}  // namespace hw::test
