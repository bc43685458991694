// The Edit Ships screens for batches and for the Combat Chamber: what each one shows, and a
// journey through them from the main menu.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "support/mission_folder.hpp"
#include "support/scripted_terminal.hpp"
#include "support/transcript.hpp"

namespace hw::test {
namespace {

// Shows one screen with the keys typed so far: the screen it names next, or none when it is
// still waiting for a key.
void start_at(Harness& h, int battle, int mission) {
  // The edit screens read their battle or set and their mission from the session, where the menus
  // before them would have put them. A test that opens such a screen directly has to fill both in
  // first.
  h.session.current.battle = battle;
  h.session.current.mission = mission;
}

// Ends with the blank line that stands before the ship prompt. The Combat Chamber menu cannot use
// it, because a seventh choice comes between the last ship and "E".
const std::string ship_list =
    "1) TIE Fighter\n2) TIE Interceptor\n3) TIE Bomber\n4) TIE Advanced\n5) Assault Gunboat\n"
    "6) TIE Defender\nE) Abort\n\n";

// One drawing: the session's position, the keys typed beforehand and the exact text expected.
// Where a screen covers all battles or the whole Combat Chamber, the position does not appear in
// the text.
struct DrawCase {
  const char* label;
  ScreenId screen;
  int battle;  // or set
  int mission;
  std::vector<Key> keys;
  std::string text;  // everything written since the screen was cleared
};

// Their colours are checked with every other screen's (screen_table_test.cpp).
TEST(EditScreens, DrawTheirLines) {
  // The line ends right after the question: the key typed as the answer is not shown.
  const std::string beam_question = "Add a tractor beam (Y/N):\n";
  const std::string proceed = "Proceed with change (Y/N):\n";
  // For the edit screens the number of keys decides how far a case gets. With none it stops at the
  // ship prompt; a ship and a beam answer, as in "4", "Y", bring it to the confirmation; a third
  // key, as in "1", "n", "Y", writes the change and stops at the space bar. Spaces before a line
  // end, as after "battle 3", are part of the text and must be kept.
  const std::vector<DrawCase> cases = {
      {"whole battle, ship list",
       ScreenId::battle_edit_all,
       3,
       1,
       {},
       "Edit all of Battle 3 :\n----------------------\n\n" + ship_list + "Select New Ship:\n"},
      {"whole battle, warning",
       ScreenId::battle_edit_all,
       3,
       1,
       {"4", "Y"},
       "Edit all of Battle 3 :\n----------------------\n\n" + ship_list + "Select New Ship:\n" +
           beam_question +
           "*WARNING* You are about to write changes to battle 3 \n"
           "New Ship type will be a TIE Advanced with a tractor beam!\n" +
           proceed},
      {"whole battle, written",
       ScreenId::battle_edit_all,
       7,
       1,
       {"1", "n", "Y"},
       "Edit all of Battle 7 :\n----------------------\n\n" + ship_list + "Select New Ship:\n" +
           beam_question +
           "*WARNING* You are about to write changes to battle 7 \n"
           "New Ship type will be a TIE Fighter with no tractor beam!\n" +
           proceed + "Changes Written!\nPress Space Bar...\n"},
      {"all battles, warning",
       ScreenId::campaign_edit_all,
       4,
       2,
       {"5", "n"},
       "Edit all battles, all missions:\n--------------------------------\n" + ship_list +
           "Select new ship:\n" + beam_question +
           "*WARNING* You are about to write changes to ALL battles!\n"
           "New Ship type will be a Assault Gunboat with no tractor beam!\n" +
           proceed},
      {"Combat Chamber menu",
       ScreenId::chamber_menu,
       1,
       1,
       {},
       "Edit Combat Chamber Ships:\n---------------------------\n1) TIE Fighter\n"
       "2) TIE Interceptor\n3) TIE Bomber\n4) TIE Advanced\n5) Assault Gunboat\n"
       "6) TIE Defender\n7) All Combat Chamber Missions\nE) Abort\n\nSelect Mission Set:\n"},
      {"set 6 screen",
       ScreenId::chamber_set_menu,
       6,
       1,
       {},
       "Edit TIE Defender Mission Sets:\n-----------------------------------\n"
       "Enter Mission Number to Edit (1-4), 'A' to change all\n"
       "missions in this set, or 'E' to exit to the edit combat chamber missions\n"
       "menu. \n\nEnter Selection:\n"},
      {"set 5 screen",
       ScreenId::chamber_set_menu,
       5,
       1,
       {},
       "Edit Assault Gunboat Mission Sets:\n-----------------------------------\n"
       "Enter Mission Number to Edit (1-4), 'A' to change all\n"
       "missions in this set, or 'E' to exit to the edit combat chamber missions\n"
       "menu. \n\nEnter Selection:\n"},
      {"set 1 mission 1, warning",
       ScreenId::chamber_mission_edit,
       1,
       1,
       {"1", "Y"},
       "Edit TIE Fighter missions, Mission 1 :\n-------------------------------------------\n" +
           ship_list + "Select new ship:\n" + beam_question +
           "*WARNING* You are about to write changes to HF1W.TIE\n"
           "New Ship type will be a TIE Fighter with a tractor beam!\n" +
           proceed},
      {"set 2 mission 3, ship list",
       ScreenId::chamber_mission_edit,
       2,
       3,
       {},
       "Edit TIE Interceptor missions, Mission 3 :\n"
       "-------------------------------------------\n" +
           ship_list + "Select new ship:\n"},
      {"whole set 3, warning",
       ScreenId::chamber_set_edit_all,
       3,
       2,
       {"6", "N"},
       "Edit all of TIE Bomber mission set:\n-----------------------------------------\n" +
           ship_list + "Select new ship:\n" + beam_question +
           "*WARNING* You are about to write changes to a mission set!\n"
           "New Ship type will be a TIE Defender with no tractor beam!\n" +
           proceed},
      {"all Combat Chamber missions, warning",
       ScreenId::chamber_edit_all,
       7,
       5,
       {"2", "y"},
       "Edit all Combat Chamber missions:\n----------------------------------\n" + ship_list +
           "Select new ship:\n" + beam_question +
           "*WARNING* You are about to write changes to the Combat Chamber missions!\n"
           "New Ship type will be a TIE Interceptor with a tractor beam!\n" +
           proceed},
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
           proceed},
  };
  for (const DrawCase& c : cases) {
    SCOPED_TRACE(c.label);
    // The case that confirms its change writes to the files, so each case starts with a folder of
    // its own.
    MissionFolder folder;
    Harness h;
    start_at(h, c.battle, c.mission);
    // The campaign mission screen also needs the file's name in the session, and its warning shows
    // that name. The Combat Chamber mission screen is given none: set 1 and mission 1 are enough
    // for it to name HF1W.TIE.
    if (c.screen == ScreenId::mission_edit) h.session.current.file_name = "B2M2BW.TIE";
    for (const Key& key : c.keys) h.terminal.type({key});
    // No next screen means that the screen is still waiting for a key. A value here would mean
    // that it had finished and that the keys took it further than the case intends.
    EXPECT_EQ(h.show_until_waiting(c.screen), std::nullopt);
    // Compares all the text written, in order, so an extra line or a line drawn twice fails as
    // surely as a missing one.
    EXPECT_EQ(screen_transcript(h.terminal.output), c.text);
  }
}

// Through the dispatcher: the Combat Chamber branch opened from the main menu, a whole-set edit
// of set 2, and "E" all the way back.
TEST(EditScreens, CombatChamberJourneyFromTheMainMenuAndBack) {
  MissionFolder folder;
  auto expected = folder.snapshot();
  Harness h;
  // "1c2a" goes through Edit Ships and the Combat Chamber menu to the whole of set 2, "5Y" chooses
  // the Assault Gunboat with a tractor beam, and "Y" and the space bar write and acknowledge. The
  // edit screen is then shown again, so the way back takes four "E": out of the edit, the set, the
  // Combat Chamber menu and Edit Ships.
  h.terminal.type_chars("1c2a5YY EEEE");
  EXPECT_FALSE(h.run(ScreenId::main_menu));
  // Shows that the four "E" were exactly enough: with one fewer the run would have ended on the
  // Edit Ships menu.
  EXPECT_EQ(h.terminal.screen.row_text(7), "Main Menu:");
  for (const char* name : {"HI1W.TIE", "HI2W.TIE", "HI3M.TIE", "HI4M.TIE"}) {
    // Offsets count from 0 here: 508 holds the craft and 512 the beam. The craft byte is not the
    // key that was typed: key 5 is stored as 16.
    expected[name][508] = 16;
    expected[name][512] = 1;
  }
  // Comparing the whole folder also shows that the files of the other sets and of the campaign
  // kept their bytes.
  EXPECT_EQ(folder.snapshot(), expected);
}

}  // namespace
}  // namespace hw::test
