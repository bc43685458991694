// How the tractor-beam screens look in the terminal, and a journey through them.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "support/mission_folder.hpp"
#include "support/screen_expect.hpp"
#include "support/scripted_terminal.hpp"

namespace hw::test {
namespace {

// Short names keep the tables below readable: yellow for titles and prompts, white for choices and
// instructions, the warning colour for the lines that announce a write.
constexpr Colour Y = colour::yellow, W = colour::white, R = colour::warning;

// The dashes under a title. The length is given by hand because it need not match the title: the
// menu's title has 31 characters and its rule 32.
std::string rule(std::size_t length) {
  return std::string(length, '-');
}

// An empty entry is a blank row and counts like the others. These are eleven rows, so what option
// 1 adds below them starts on row 12.
const std::vector<Line> menu_lines = {
    {{Y, "Adding tractor beams only menu:"}},
    {{Y, rule(32)}},
    {{W, "1) Add tractor beam to all battles, all missions."}},
    {{W, "2) Add tractor beam to all the missions in one battle."}},
    {{W, "3) Add tractor beam to one mission in one battle."}},
    {{W, "4) Add tractor beam to all missions in all 'battles' in the Combat Chamber."}},
    {{W, "5) Add tractor beam to all missions in one 'battle' in the Combat Chamber."}},
    {{W, "6) Add tractor beam to one mission in one 'battle' in the Combat Chamber."}},
    {{W, "E) Abort"}},
    {},
    {{Y, "Enter selection:"}},
};

// Six rows, since the instruction runs over two. The screen stays up once a battle is chosen, and
// the warning follows on row 7.
const std::vector<Line> one_battle_lines = {
    {{Y, "Adding tractor beam to all missions in one battle menu:"}},
    {{Y, rule(56)}},
    {{W, "Enter battle number (1-7) to add the tractor beams to, or press"}},
    {{W, "'E' to abort."}},
    {},
    {{Y, "Select battle:"}},
};

// Expected only while no key has been typed: choosing a battle replaces this screen with the
// mission screen, whose lines the case spells out itself.
const std::vector<Line> mission_battle_lines = {
    {{Y, "Adding tractor beam to one mission in battle menu:"}},
    {{Y, rule(51)}},
    {{W, "Enter battle to edit (1-7) or press 'E' to abort."}},
    {},
    {{Y, "Select battle:"}},
};

// Eleven rows, which puts the warning on row 12 and the confirmation prompt on row 13.
// OnlyTheWarningBlinks names those two rows by number, so a row added or removed here changes them
// there too.
const std::vector<Line> one_set_lines = {
    {{Y, "Adding tractor beam to all missions in one battle of the Combat Chamber menu:"}},
    {{Y, rule(78)}},
    {{W, "1) TIE Fighter"}},
    {{W, "2) TIE Interceptor"}},
    {{W, "3) TIE Bomber"}},
    {{W, "4) TIE Advanced"}},
    {{W, "5) Assault Gunboat"}},
    {{W, "6) TIE Defender"}},
    {{W, "E) Abort"}},
    {},
    {{Y, "Select battle:"}},
};

// Like the battle screen of option 3, this one gives way to a mission screen after the first
// choice, so no case adds lines below it.
const std::vector<Line> mission_set_lines = {
    {{Y, "Adding tractor beam to one mission in one battle menu:"}},
    {{Y, rule(55)}},
    {{W, "Enter battle number to change (1-6), or 'E' to abort."}},
    {},
    {{Y, "Select battle:"}},
};

// Puts one part of a screen below another. The first part is taken by value, so the shared tables
// stay as they are for the cases that follow.
std::vector<Line> operator+(std::vector<Line> a, const std::vector<Line>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The prompt and, after "Y", the completion lines straight under it: nothing per file.
const std::vector<Line> confirmed_lines = {
    {{Y, "Proceed with change (Y/N):"}},
    {{W, "Changes Written!"}},
    {{Y, "Press Space Bar..."}},
};

// One run: the screen it starts on, the keys typed beforehand, and the whole screen expected at
// the end, top row first.
struct ScreenCase {
  const char* label;
  ScreenId first;
  std::string_view keys;
  std::vector<Line> lines;
};

// Each screen as it stands when the keys have run out: a selection screen waiting for its key,
// or a confirmed change waiting for the space bar.
TEST(BeamScreens, EachScreenShowsItsLinesInItsColours) {
  // The keys work through the screens in turn. "25Y" chooses battle 2, then mission 5, and
  // confirms; the mission screen has replaced the battle screen by then, so the expected lines
  // begin with its title. "3Y" for option 2 has no second screen, so the warning and the
  // completion lines stand below the selection screen.
  const ScreenCase cases[] = {
      {"menu", ScreenId::beam_menu, "", menu_lines},
      {"option 1 below the menu", ScreenId::beam_menu, "1Y",
       menu_lines +
           std::vector<Line>{{{R,
                               "*WARNING* You are about to write changes to ALL "
                               "battles!"}}} +
           confirmed_lines},
      {"option 2 battle screen", ScreenId::add_beam_one_battle, "", one_battle_lines},
      {"option 2 warning", ScreenId::add_beam_one_battle, "3Y",
       one_battle_lines +
           std::vector<Line>{
               {{R, "*WARNING* You are about to write changes to battle"}, {R, " 3 "}}} +
           confirmed_lines},
      {"option 3 battle screen", ScreenId::add_beam_one_mission, "", mission_battle_lines},
      {"option 3 mission screen and warning", ScreenId::add_beam_one_mission, "25Y",
       std::vector<Line>{
           {{Y, "Adding tractor beam to a mission in battle"}, {Y, " 2 "}, {Y, "menu:"}},
           {{Y, rule(51)}},
           {{W, "Enter mission number to edit (6 max) or press 'E' to abort."}},
           {},
           {{Y, "Select mission:"}},
           {{R, "*WARNING* You are about to write changes to battle"}, {R, " 2 "}},
       } + confirmed_lines},
      {"option 4", ScreenId::add_beam_all_chamber, "Y",
       std::vector<Line>{
           {{Y, "Adding a tractor beam to ALL Combat Chamber missions menu:"}},
           {{Y, rule(59)}},
           {{R, "*WARNING* You are about to write changes to ALL battles!"}},
       } + confirmed_lines},
      {"option 5 set screen", ScreenId::add_beam_one_set, "", one_set_lines},
      {"option 5 warning", ScreenId::add_beam_one_set, "6Y",
       one_set_lines +
           std::vector<Line>{
               {{R, "*WARNING* You are about to write changes to Combat Chamber battle"},
                {R, " 6 "}}} +
           confirmed_lines},
      {"option 6 set screen", ScreenId::add_beam_one_chamber_mission, "", mission_set_lines},
      {"option 6 mission screen and warning", ScreenId::add_beam_one_chamber_mission, "34Y",
       std::vector<Line>{
           {{Y, "Adding tractor beam to one mission in battle"}, {Y, " 3 "}, {Y, "menu:"}},
           {{Y, rule(53)}},
           {{W, "Enter mission number to edit (1-4) or press 'E' to abort."}},
           {},
           {},
           {{Y, "Select mission:"}},
           {{R, "*WARNING* You are about to write changes to battle"},
            {R, " 3 "},
            {R, ", mission"},
            {R, " 4 "}},
       } + confirmed_lines},
  };
  for (const ScreenCase& c : cases) {
    SCOPED_TRACE(c.label);
    // A case that ends in "Y" writes to mission files, so each case gets its own folder and its
    // own harness, and neither changed bytes nor screen contents carry over.
    MissionFolder folder;
    Harness h;
    h.terminal.type_chars(c.keys);
    // The run returns false when the keys have run out and leaves the last screen standing for the
    // comparison.
    EXPECT_FALSE(h.run(c.first));
    expect_screen(h.terminal.screen, c.lines);
    // Every prompt ends its line: the cursor waits at the start of the next row.
    EXPECT_EQ(h.terminal.screen.cursor_row(), static_cast<int>(c.lines.size()) + 1);
    EXPECT_EQ(h.terminal.screen.cursor_column(), 1);
  }
}

// The prompt's own line does not blink, though the warning above it does.
TEST(BeamScreens, OnlyTheWarningBlinks) {
  MissionFolder folder;
  Harness h;
  // Only the set is chosen and the confirmation left unanswered, so the warning and its prompt are
  // the last two lines on the screen.
  h.terminal.type_chars("2");
  EXPECT_FALSE(h.run(ScreenId::add_beam_one_set));
  EXPECT_TRUE(h.terminal.screen.row_blinks(12));
  EXPECT_FALSE(h.terminal.screen.row_blinks(13));
  EXPECT_EQ(h.terminal.screen.row_text(13), "Proceed with change (Y/N):");
}

// From the main menu to one mission of battle 2 and back out again.
TEST(BeamScreens, OneMissionRoundTripFromTheMainMenu) {
  MissionFolder folder;
  // Taken before the run, so the comparison at the end covers each file of the folder, not just
  // the one that is edited.
  auto expected = folder.snapshot();
  // The beam byte of battle 2 mission 2, counted from 0; it is the only byte the journey may
  // change.
  expected["B2M2BW.TIE"][1680] = 1;
  Harness h;
  std::vector<std::string> titles;
  // Notes the title in row 1 whenever a key is about to be read, so a screen that reads several
  // keys is listed once for each of them.
  h.terminal.on_wait = [&] { titles.push_back(h.terminal.screen.row_text(1)); };
  // Eleven keys for the eleven titles below. "1T3" opens the one-mission option, "22" picks battle
  // 2 and mission 2, "Y" and the space bar write and acknowledge. The first "E" leaves the mission
  // screen for the Edit Ships menu, not for the beam menu; "T" then opens the beam menu again, and
  // the last two "E" lead out to the main menu.
  h.terminal.type_chars("1T322Y ETEE");
  EXPECT_FALSE(h.run(ScreenId::main_menu));

  const std::string mission_screen = "Adding tractor beam to a mission in battle 2 menu:";
  const std::vector<std::string> expected_titles = {
      "TIE Fighter - Hangarwright",
      "Edit Ships Menu:",
      "Adding tractor beams only menu:",
      "Adding tractor beam to one mission in battle menu:",
      mission_screen,  // mission 2
      mission_screen,  // Y
      mission_screen,  // the space bar
      mission_screen,  // drawn again: E
      "Edit Ships Menu:",
      "Adding tractor beams only menu:",
      "Edit Ships Menu:",
  };
  EXPECT_EQ(titles, expected_titles);
  // The main menu reached by the last "E" finds no key left and adds no title to the list, so it
  // is checked on the screen itself.
  EXPECT_EQ(h.terminal.screen.row_text(1), "TIE Fighter - Hangarwright");
  EXPECT_EQ(folder.snapshot(), expected);
}

}  // namespace
}  // namespace hw::test
