/*
 * Drives the randomize screens with scripted keys and fixed random draws, then checks three
 * results: the terminal grid, the screen that comes next and the bytes in the mission folder. A
 * writing test takes a snapshot of the folder, queues its draws and keys, and shows the screen.
 * Where the user is notified, reports() reads the printed lines back into settings, with_reports()
 * or the test itself applies them to the earlier snapshot, and differences() compares that with
 * the folder. A report that disagrees with what was written therefore shows up as a byte
 * difference. Keys and draws must be queued before the screen is shown, because nothing supplies
 * them later.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "missions/catalogue.hpp"
#include "missions/mission_file.hpp"
#include "support/key_names.hpp"
#include "support/mission_folder.hpp"
#include "support/screen_expect.hpp"
#include "support/scripted_terminal.hpp"

namespace hw::test {
namespace {

using keys::enter, keys::space, keys::up;

constexpr Colour Y = colour::yellow, W = colour::white, R = colour::warning;

// The characters written, without colour sequences and carriage returns.
std::string plain(std::string_view bytes) {
  // An escape sequence is skipped up to its final byte, the first one from 0x40 to 0x7E, and the
  // loop's own increment then steps over that byte. In "\x1b[0;93;40mA" the inner loop stops at
  // the m, and A is the first character kept. A sequence cut off at the end of the output adds
  // nothing.
  std::string text;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\x1b' && i + 1 < bytes.size() && bytes[i + 1] == '[') {
      i += 2;
      while (i < bytes.size() && !(bytes[i] >= 0x40 && bytes[i] <= 0x7E)) ++i;
    } else if (bytes[i] != '\r') {
      text += bytes[i];
    }
  }
  return text;
}

std::string text_after(const std::string& output, std::string_view marker) {
  const std::string text = plain(output);
  // The last occurrence counts, so earlier prompts with the same wording do not matter. A marker
  // that is absent and a marker with nothing behind it both give an empty string.
  const std::size_t at = text.rfind(marker);
  return at == std::string::npos ? std::string() : text.substr(at + marker.size());
}

// One printed report read back: number is the battle in the campaign and the set in the Combat
// Chamber, and both numbers count from 1.
struct Report {
  int number;
  int mission;
  ShipSetting setting;
};

std::optional<CraftCode> craft_named(const std::string& name) {
  // The codes are written out here, so a wrong label or code in the program cannot agree with
  // itself. They do not follow the order in which ships are drawn: the fifth ship drawn is the
  // Assault Gunboat with 16, the sixth the TIE Defender with 9.
  const std::map<std::string, CraftCode> names{
      {"TIE Fighter", 5},  {"TIE Interceptor", 6},  {"TIE Bomber", 7},
      {"TIE Advanced", 8}, {"Assault Gunboat", 16}, {"TIE Defender", 9},
  };
  const auto found = names.find(name);
  if (found == names.end()) return std::nullopt;
  return found->second;
}

// Every report line in the output, in the order written. A line that starts like a report but
// does not read as one fails the test.
std::vector<Report> reports(const std::string& output) {
  // The blank before the comma belongs to the format, since a printed number has a blank on both
  // sides. The ranges admit battles 1 to 7 and missions 1 to 6, so a number outside them counts as
  // a line that does not read.
  static const std::regex report_line(
      "New ship for battle ([1-7]) , mission ([1-6]) is a (.+) with (a|no) tractor beam\\.");
  std::vector<Report> found;
  const std::string text = plain(output);
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    // A last line without a newline is still examined; start then passes the end of the text and
    // the loop stops.
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    start = end + 1;
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // plain prefix test.
    if (line.rfind("New ship", 0) != 0) continue;
    std::smatch m;
    const bool reads = std::regex_match(line, m, report_line);
    // The ASSERT macros return without a value and so cannot be used in a function that returns
    // one; the failure is recorded here and the line is skipped below.
    EXPECT_TRUE(reads) << line;
    if (!reads) continue;
    const std::optional<CraftCode> craft = craft_named(m[3]);
    EXPECT_TRUE(craft.has_value()) << line;
    // A ship name that is not in the table has already failed the test, but its report is still
    // kept, with craft 0, so the count and order of the missions stay right.
    found.push_back({std::stoi(m[1]),
                     std::stoi(m[2]),
                     {craft.value_or(0), static_cast<BeamFlag>(m[4] == "a" ? 1 : 0)}});
  }
  return found;
}

using Snapshot = std::map<std::string, Bytes>;

// Where two snapshots of the folder differ, briefly; empty when they are the same.
std::string differences(const Snapshot& got, const Snapshot& want) {
  std::string out;
  // This pass runs over the wanted files and so finds missing and altered ones; a file that exists
  // only in the folder is left to the second loop.
  for (const auto& [name, bytes] : want) {
    const auto found = got.find(name);
    if (found == got.end()) {
      out += name + " missing; ";
      continue;
    }
    if (found->second.size() != bytes.size()) out += name + " changed length; ";
    // Files of different length are still compared over the part they share, which keeps the index
    // inside both.
    const std::size_t size = std::min(found->second.size(), bytes.size());
    for (std::size_t i = 0; i < size; ++i) {
      if (found->second[i] != bytes[i]) {
        // Positions are printed counting from 1, as craft_position() gives them, so index 508
        // appears as 509.
        out += name + " at " + std::to_string(i + 1) + ": " + std::to_string(found->second[i]) +
               " not " + std::to_string(bytes[i]) + "; ";
      }
    }
  }
  for (const auto& entry : got) {
    if (want.count(entry.first) == 0) out += entry.first + " is new; ";
  }
  return out;
}

// The files as they must be once the reported settings are written at their positions.
Snapshot with_reports(Snapshot files, Family family, const std::vector<Report>& written) {
  // The snapshot came in by value, so the caller's copy stays as the state before the run. Reports
  // are applied in order, and a later one for the same mission would replace the earlier.
  for (const Report& r : written) {
    // A campaign mission without a file name becomes "?", which is no key of the snapshot, so
    // files.at() below throws instead of quietly adding an entry.
    const std::string name(family == Family::campaign
                               ? campaign_file_name(r.number, r.mission).value_or("?")
                               : chamber_file_name(r.number, r.mission));
    // craft_position() counts from 1 and the byte vector from 0. The beam flag lies four bytes
    // after the craft: position 509 gives index 508 for the craft and 512 for the beam.
    const auto at = static_cast<std::size_t>(craft_position(family, r.number, r.mission) - 1);
    files.at(name).at(at) = r.setting.craft;
    files.at(name).at(at + 4) = r.setting.beam;
  }
  return files;
}

std::vector<std::pair<int, int>> pairs_of(const std::vector<Report>& written) {
  std::vector<std::pair<int, int>> pairs;
  // Order and repeats are kept, so comparing the result with an expected list catches a mission
  // that is skipped, doubled or out of turn.
  for (const Report& r : written) pairs.emplace_back(r.number, r.mission);
  return pairs;
}

// Battle by battle, as the campaign has them: 6, 5, 6, 5, 5, 4 and 5 missions.
std::vector<std::pair<int, int>> campaign_order() {
  std::vector<std::pair<int, int>> pairs;
  // The sizes add up to 36, the number of missions that the tests over all battles queue draws
  // for.
  const int sizes[] = {6, 5, 6, 5, 5, 4, 5};
  for (int battle = 1; battle <= 7; ++battle) {
    for (int mission = 1; mission <= sizes[battle - 1]; ++mission)
      pairs.emplace_back(battle, mission);
  }
  return pairs;
}

// Draws that give every craft with and without a drawn beam: mission i gets ship (i mod 6) + 1
// and a beam on every other round of six.
void add_spread_draws(FixedRandom& random, int missions) {
  for (int i = 0; i < missions; ++i) {
    // Each mission takes two draws, first the ship and then the beam, and each value lies in the
    // middle of its range, away from rounding at the edges. Mission i = 7 gets 1.5 / 6 = 0.25, the
    // second ship, and 1.5 / 2 = 0.75, a beam; a beam draw below 0.5 means none.
    random.add({((i % 6) + 0.5) / 6.0, (((i / 6) % 2) + 0.5) / 2.0});
  }
}

TEST(RandomizeScreens, MatchTheirTablesInTextAndColour) {
  struct Case {
    const char* label;
    ScreenId screen;
    std::vector<Line> lines;
    // The cursor rests one row below the last line of the table, because the prompts end their
    // line: nine rows on the menu put it on row 10.
    int cursor_row;
  };
  const std::vector<Case> cases{
      {"Randomize Ships menu",
       ScreenId::randomize_menu,
       {{{Y, "Randomize Ships menu:"}},
        {{Y, "----------------------"}},
        {{W, "1) Randomize ships in all missions of all battles."}},
        {{W, "2) Randomize ships in all missions of one battle."}},
        {{W, "3) Randomize ships in one mission of one battle."}},
        {{W, "4) Randomize ships in all missions of all 'battles' in the Combat Chamber."}},
        {{W, "E) Abort"}},
        {},
        {{Y, "Enter selection:"}}},
       10},
      {"one battle",
       ScreenId::randomize_one_battle,
       {{{Y, "Randomizing all missions in one battle menu:"}},
        {{Y, "---------------------------------------------"}},
        {{W, "#) Enter battle number to randomize. (1-7)"}},
        {{W, "E) Abort"}},
        {{Y, "Enter battle:"}}},
       6},
      {"one mission, battle screen",
       ScreenId::randomize_one_mission,
       {{{Y, "Randomizing one mission in one battle menu:"}},
        {{Y, "--------------------------------------------"}},
        {{W, "#) Enter battle number to randomize. (1-7)"}},
        {{W, "E) Abort"}},
        {},
        {{Y, "Select battle:"}}},
       7},
      {"one mission, mission screen of battle 3",
       ScreenId::randomize_one_mission_in_battle,
       {{{Y, "Randomizing one mission in battle 3 menu:"}},
        {{Y, "------------------------------------------"}},
        {{W, "#) Enter mission number to randomize in battle 3 "}},
        {{W, "E) Abort"}},
        {},
        {{Y, "Select mission:"}}},
       7},
      {"Combat Chamber, waiting for the first answer",
       ScreenId::randomize_all_chamber,
       {{{Y, "Randomizing all missions in all 'battles' in the Combat Chamber menu:"}},
        {{Y, "----------------------------------------------------------------------"}},
        {{Y, "Allow tractor beams on TIE Fighters? (Y/N):"}}},
       4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Harness h;
    h.console.set_colour(colour::white);  // whatever the screen before left
    // A screen that did not clear first would still show this line, and expect_screen() would
    // fail.
    h.console.print_line("left over from the screen before");
    // The title and the prompt line of the mission screen take their number from here.
    h.session.current.battle = 3;
    EXPECT_THROW(h.show(c.screen), EndOfInput);  // stops at its first wait for a key
    expect_screen(h.terminal.screen, c.lines);
    EXPECT_EQ(h.terminal.screen.cursor_row(), c.cursor_row);
    EXPECT_EQ(h.terminal.screen.cursor_column(), 1);
  }
  // The numbers have a blank on both sides, also at the end of a line.
  Harness h;
  h.session.current.battle = 3;
  EXPECT_THROW(h.show(ScreenId::randomize_one_mission_in_battle), EndOfInput);
  // Looking for the blank together with the newline after it proves that the trailing blank was
  // really written.
  const std::string text = plain(h.terminal.output);
  EXPECT_NE(text.find("Randomizing one mission in battle 3 menu:\n"), std::string::npos);
  EXPECT_NE(text.find("#) Enter mission number to randomize in battle 3 \n"), std::string::npos);
}

TEST(RandomizeScreens, SixOnTheMenuEndsTheProgramThroughTheExitScreen) {
  MissionFolder folder;
  const Snapshot before = folder.snapshot();
  Harness h;
  h.random.add({0.0});  // the sign-off line
  // Neither digit stands on the drawn menu. The 5 has to be passed over, so that the 6 is still
  // read here and leads to the exit screen.
  h.terminal.type_chars("56");
  // True means the program came to its end; in the next test the keys run out on the main menu and
  // run() gives false.
  EXPECT_TRUE(h.run(ScreenId::randomize_menu));
  EXPECT_EQ(h.terminal.screen.row_text(1), " If you find this program useful");
  EXPECT_EQ(h.terminal.screen.row_text(23), "Brannock was here!");
  EXPECT_EQ(differences(folder.snapshot(), before), "");
}

TEST(RandomizeScreens, AbortLeadsBackUpTheTreeToTheMainMenu) {
  Harness h;
  std::vector<std::string> titles;
  // The title is noted at each key taken, so the list shows the screen on which that key was
  // pressed.
  h.terminal.on_wait = [&] { titles.push_back(h.terminal.screen.row_text(1)); };
  // The digits go down through the randomize menu and the battle screen to the missions of battle
  // 4, and each E goes one level up. Six keys give six titles; the main menu reached by the last E
  // is not among them and is checked on the grid afterwards.
  h.terminal.type_chars("234EEE");
  EXPECT_FALSE(h.run(ScreenId::main_menu));
  const std::vector<std::string> expected{
      "TIE Fighter - Hangarwright",
      "Randomize Ships menu:",
      "Randomizing one mission in one battle menu:",
      "Randomizing one mission in battle 4 menu:",
      "Randomizing one mission in one battle menu:",
      "Randomize Ships menu:",
  };
  EXPECT_EQ(titles, expected);
  EXPECT_EQ(h.terminal.screen.row_text(1), "TIE Fighter - Hangarwright");
}

TEST(RandomizeScopes, NoAtTheConfirmationWritesNothingAndLeadsOn) {
  struct Case {
    const char* label;
    ScreenId screen;
    std::string keys;  // up to and including "N" at the confirmation
    std::string warning;
    ScreenId next;
  };
  const Case cases[] = {
      {"all battles", ScreenId::randomize_all_battles, "YY",
       "*WARNING* You are about to write changes to ALL battles!", ScreenId::randomize_menu},
      {"one battle", ScreenId::randomize_one_battle, "3NN",
       "*WARNING* You are about to write changes to battle 3 ", ScreenId::randomize_menu},
      {"one mission of battle 5", ScreenId::randomize_one_mission_in_battle, "2YN",
       "*WARNING* You are about to write changes to battle 5 ",
       ScreenId::randomize_one_mission_in_battle},
      {"Combat Chamber", ScreenId::randomize_all_chamber, "NY",
       "*WARNING* You are about to write changes to ALL battles in Combat Chamber!",
       ScreenId::randomize_menu},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    MissionFolder folder;
    const Snapshot before = folder.snapshot();
    Harness h;
    h.session.current.battle = 5;
    // The first scope continues below the menu it was chosen on.
    if (c.screen == ScreenId::randomize_all_battles) {
      h.terminal.type_chars("1");
      // This scope does not clear the screen, so the menu has to be drawn first for its questions
      // to land below it.
      ASSERT_EQ(h.show(ScreenId::randomize_menu), ScreenId::randomize_all_battles);
    }
    h.terminal.type_chars(c.keys);
    // The refusal is typed here, in lower case, and c.keys holds just the answers before it: for
    // one battle the keys are 3, N, N and then n.
    h.terminal.type_chars("n");
    EXPECT_EQ(h.show(c.screen), c.next);
    // Entering a battle number stores it even though the change is refused; the other scopes leave
    // the 5 set above.
    EXPECT_EQ(h.session.current.battle, c.keys[0] == '3' ? 3 : 5);

    const VtermScreen& screen = h.terminal.screen;
    int prompt = 0;
    for (int row = 1; row <= VtermScreen::rows; ++row) {
      if (screen.row_text(row) == "Proceed with change (Y/N):") prompt = row;
    }
    // The check below starts three rows above the prompt, so a prompt that was not found, or
    // stands too high, must end the test here.
    ASSERT_GT(prompt, 3);
    expect_rows(screen, prompt - 3,
                {{{Y, "Allow tractor beams on TIE Fighters? (Y/N):"}},
                 {{Y, "Notify user of the random choices made? (Y/N):"}},
                 {{R, c.warning}},
                 {{Y, "Proceed with change (Y/N):"}}});
    // The newline in the search pins the blank that follows a battle number at the end of the
    // warning.
    EXPECT_NE(plain(h.terminal.output).find(c.warning + "\n"), std::string::npos);
    if (c.screen == ScreenId::randomize_all_battles) {
      EXPECT_EQ(screen.row_text(1), "Randomize Ships menu:");
      // The menu leaves the cursor on row 10, so the two questions and the warning take rows 10 to
      // 12 and the prompt row 13.
      EXPECT_EQ(prompt, 13);
    }
    EXPECT_EQ(text_after(h.terminal.output, "Proceed with change (Y/N):\n"), "");
    EXPECT_EQ(differences(folder.snapshot(), before), "");
  }
}

// A terminal that lets a test look at the files at the moment each report line is finished.
class WatchedTerminal final : public Terminal {
 public:
  void write(std::string_view bytes) override {
    // The bytes must reach the inner terminal before the callback runs, since the callback reads
    // the inner output and expects to find them there.
    inner.write(bytes);
    if (on_write) on_write(bytes);
  }
  void start_screen() override { inner.start_screen(); }
  Key wait_key() override { return inner.wait_key(); }

  ScriptedTerminal inner;
  std::function<void(std::string_view)> on_write;
};

TEST(RandomizeScopes, AllBattlesReportsEachMissionBeforeWritingItInCatalogueOrder) {
  MissionFolder folder;
  const Snapshot before = folder.snapshot();
  WatchedTerminal terminal;
  Console console(terminal);
  FixedRandom random{};
  add_spread_draws(random, 36);
  ChangeRecord record;
  PlatformFileSystem files;
  // The session is put together by hand because Harness brings its own terminal, and this test
  // needs the watched one.
  Session session{console, random, record, files};

  int checked = 0;
  terminal.on_write = [&](std::string_view bytes) {
    // These words close a report and arrive in a write of their own, so the check runs once for
    // each mission, at the moment its line is complete.
    if (bytes != "tractor beam.") return;
    // This mission is reported and not yet written; every mission reported before it is.
    std::vector<Report> so_far = reports(terminal.inner.output);
    ASSERT_FALSE(so_far.empty());
    // The newest report is dropped because its file must still be unchanged; the ones before it
    // must already be in the folder.
    so_far.pop_back();
    EXPECT_EQ(differences(folder.snapshot(), with_reports(before, Family::campaign, so_far)), "")
        << "at report " << so_far.size() + 1;
    ++checked;
  };
  // 1 chooses all battles, N refuses beams on TIE Fighters, Y asks for the reports, Y confirms,
  // and the blank ends the wait after writing.
  terminal.inner.type_chars("1NYY ");
  ASSERT_EQ(show_screen(ScreenId::randomize_menu, session), ScreenId::randomize_all_battles);
  EXPECT_EQ(show_screen(ScreenId::randomize_all_battles, session), ScreenId::randomize_menu);
  // Without this count the test would pass even if the callback never got past its first line.
  EXPECT_EQ(checked, 36);
  // Two draws for each of 36 missions are used up, so the beam is drawn even where a TIE Fighter
  // may not have it.
  EXPECT_EQ(random.left(), 0U);

  const std::vector<Report> written = reports(terminal.inner.output);
  EXPECT_EQ(pairs_of(written), campaign_order());
  EXPECT_EQ(differences(folder.snapshot(), with_reports(before, Family::campaign, written)), "");
  int fighters = 0;
  for (const Report& r : written) {
    EXPECT_FALSE(r.setting == (ShipSetting{tie_fighter, 1}));
    if (r.setting.craft == tie_fighter) ++fighters;
  }
  // The first ship comes up at i = 0, 6, 12, 18, 24 and 30, and the beam draw is high at 6, 18 and
  // 30.
  EXPECT_EQ(fighters, 6);  // still drawn, three of them with a beam that was dropped

  // Nothing but the report lines between the prompt and the completion notice.
  std::string lines;
  for (const Report& r : written) {
    lines += "New ship for battle " + std::to_string(r.number) + " , mission " +
             std::to_string(r.mission) + " is a";
    // craft_label() brings the blanks around the name with it, which is why "is a" and "with" are
    // joined without any.
    lines += std::string(craft_label(r.setting.craft)) + "with" +
             (r.setting.beam ? " a " : " no ") + "tractor beam.\n";
  }
  EXPECT_EQ(text_after(terminal.inner.output, "Proceed with change (Y/N):\n"),
            lines + "Changes Written!\nPress Space Bar...\n");
  // 36 reports are more than the grid holds, so the text has scrolled: the two closing lines stand
  // on rows 23 and 24, with the last reports right above them.
  expect_rows(terminal.inner.screen, 21,
              {{{Y, "New ship for battle 7 , mission 4 is a Assault Gunboat with a tractor beam."}},
               {{Y, "New ship for battle 7 , mission 5 is a TIE Defender with a tractor beam."}},
               {{W, "Changes Written!"}},
               {{Y, "Press Space Bar..."}}});
}

TEST(RandomizeScopes, OneBattleWritesOnlyItsMissionsAndSaysNothingWithoutNotify) {
  MissionFolder folder;
  Snapshot expected = folder.snapshot();
  Harness h;
  // A TIE Bomber with a beam, a TIE Advanced without, a TIE Defender with, a TIE Fighter with.
  h.random.add({0.4, 0.5, 0.6, 0.1, 0.9, 0.9, 0.0, 0.9});
  h.terminal.type_chars("6YN");
  // The first Enter falls on the confirmation and is ignored there; the y then starts the writing.
  h.terminal.type({enter, "y", enter, up, space});  // only the space bar ends the wait
  // After writing, the screen leads back to itself for another battle, whereas a refusal leads to
  // the randomize menu.
  EXPECT_EQ(h.show(ScreenId::randomize_one_battle), ScreenId::randomize_one_battle);
  EXPECT_EQ(h.random.left(), 0U);
  EXPECT_EQ(h.session.current.battle, 6);

  const std::pair<const char*, ShipSetting> written[] = {
      {"B6M1AW.TIE", {tie_bomber, 1}},
      {"B6M2AW.TIE", {tie_advanced, 0}},
      {"B6M3GW.TIE", {tie_defender, 1}},
      {"B6M4GW.TIE", {tie_fighter, 1}},
  };
  for (const auto& [name, setting] : written) {
    // The literal indexes 508 and 512 stand for positions 509 and 513, so this check does not lean
    // on craft_position().
    expected.at(name).at(508) = setting.craft;
    expected.at(name).at(512) = setting.beam;
  }
  EXPECT_EQ(differences(folder.snapshot(), expected), "");
  EXPECT_EQ(text_after(h.terminal.output, "Proceed with change (Y/N):\n"),
            "Changes Written!\nPress Space Bar...\n");
}

TEST(RandomizeScopes, OneMissionWritesAtThePlayersGroupAndReturnsToItsMissionScreen) {
  struct Case {
    int battle;
    int mission;
    const char* file;
    std::size_t craft_at;  // 1-based
  };
  // Two of the files have the craft at 509 and two further on, so code that wrote to one fixed
  // position would fail.
  const Case cases[] = {
      {2, 2, "B2M2BW.TIE", 1677},
      {2, 3, "B2M3IW.TIE", 2261},
      {3, 2, "B3M2BM.TIE", 509},
      {7, 5, "B7M5DM.TIE", 509},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    MissionFolder folder;
    Snapshot expected = folder.snapshot();
    Harness h;
    h.random.add({0.6, 0.9});  // a TIE Advanced with a tractor beam
    h.terminal.type_chars(std::to_string(c.battle));
    // The battle screen has to run first: it stores the battle that the mission screen then works
    // on.
    ASSERT_EQ(h.show(ScreenId::randomize_one_mission), ScreenId::randomize_one_mission_in_battle);
    h.terminal.type_chars(std::to_string(c.mission) + "NYY ");
    EXPECT_EQ(h.show(ScreenId::randomize_one_mission_in_battle),
              ScreenId::randomize_one_mission_in_battle);
    EXPECT_EQ(h.session.current.battle, c.battle);

    expected.at(c.file).at(c.craft_at - 1) = tie_advanced;
    // The craft position counts from 1 and the index from 0, so four bytes after the craft is
    // craft_at + 3: for 1677 the craft is at index 1676 and the beam at 1680.
    expected.at(c.file).at(c.craft_at + 3) = 1;
    EXPECT_EQ(differences(folder.snapshot(), expected), "");
    EXPECT_EQ(
        text_after(h.terminal.output, "Proceed with change (Y/N):\n"),
        "New ship for battle " + std::to_string(c.battle) + " , mission " +
            std::to_string(c.mission) +
            " is a TIE Advanced with a tractor beam.\nChanges Written!\nPress Space Bar...\n");
  }
}

TEST(RandomizeScopes, OneMissionThatTheBattleLacksReturnsAtOnceWithNothingWritten) {
  // Each mission number is one past the end of its battle: battle 7 has five missions, battle 6
  // four and battle 2 five.
  for (const auto& [battle, mission] : {std::pair{7, 6}, {6, 5}, {2, 6}}) {
    SCOPED_TRACE(std::to_string(battle) + "/" + std::to_string(mission));
    MissionFolder folder;
    const Snapshot before = folder.snapshot();
    Harness h;  // no draws to give: a draw would fail the test
    h.session.current.battle = battle;
    h.terminal.type_chars(std::to_string(mission) + "YYY");
    EXPECT_EQ(h.show(ScreenId::randomize_one_mission_in_battle),
              ScreenId::randomize_one_mission_in_battle);
    // The four keys are the mission number, the two questions and the confirmation, so the screen
    // asks everything before it finds that there is no such mission.
    EXPECT_EQ(h.terminal.waits, 4);  // no wait for the space bar
    EXPECT_EQ(text_after(h.terminal.output, "Proceed with change (Y/N):\n"), "");
    EXPECT_EQ(differences(folder.snapshot(), before), "");
  }
}

TEST(RandomizeScopes, CombatChamberWritesAll24SetBySet) {
  MissionFolder folder;
  const Snapshot before = folder.snapshot();
  Harness h;
  add_spread_draws(h.random, 24);
  h.terminal.type_chars("YYY ");
  EXPECT_EQ(h.show(ScreenId::randomize_all_chamber), ScreenId::randomize_menu);
  EXPECT_EQ(h.random.left(), 0U);

  const std::vector<Report> written = reports(h.terminal.output);
  std::vector<std::pair<int, int>> order;
  for (int set = 1; set <= 6; ++set) {
    // Six sets of four missions make the 24 pairs of draws queued above.
    for (int mission = 1; mission <= 4; ++mission) order.emplace_back(set, mission);
  }
  EXPECT_EQ(pairs_of(written), order);
  // Every file at 509 and 513, whatever its set: the campaign is untouched.
  Snapshot expected = before;
  for (const Report& r : written) {
    Bytes& file = expected.at(std::string(chamber_file_name(r.number, r.mission)));
    file.at(508) = r.setting.craft;
    file.at(512) = r.setting.beam;
  }
  EXPECT_EQ(differences(folder.snapshot(), expected), "");
  // Index 6 is set 2, mission 3: the first ship again, in a round whose beam draw is 0.75.
  EXPECT_EQ(written.at(6).setting, (ShipSetting{tie_fighter, 1}));  // allowed with "Y"
  EXPECT_EQ(h.terminal.screen.row_text(22),
            "New ship for battle 6 , mission 4 is a TIE Defender with a tractor beam.");
}

TEST(RandomizeScopes, AFailingFileStopsTheRunAfterItsReportAndNamesIt) {
  MissionFolder folder;
  std::filesystem::remove(folder.path() / "B3M2BM.TIE");
  // A directory under the mission's name cannot be opened as a file, so the run fails at this
  // mission whatever rights the user has.
  std::filesystem::create_directory(folder.path() / "B3M2BM.TIE");
  // The snapshot is taken after the swap, so the swap itself does not count as a difference.
  const Snapshot before = folder.snapshot();
  Harness h;
  add_spread_draws(h.random, 36);
  h.terminal.type_chars("NYY ");
  // The exception is caught by hand because its text is checked too: it must name the file.
  try {
    h.show(ScreenId::randomize_all_battles);
    ADD_FAILURE() << "the run went on past a file it could not write";
  } catch (const MissionFileError& error) {
    EXPECT_NE(std::string(error.what()).find("B3M2BM.TIE"), std::string::npos) << error.what();
  }
  // Battle 1, battle 2, battle 3 mission 1 written; battle 3 mission 2 reported, then it failed.
  std::vector<Report> written = reports(h.terminal.output);
  // Six missions of battle 1, five of battle 2 and two of battle 3 make 13 reports. The test stops
  // here on another count, as back() and pop_back() need an entry.
  ASSERT_EQ(written.size(), 13U);
  EXPECT_EQ(written.back().number, 3);
  EXPECT_EQ(written.back().mission, 2);
  written.pop_back();
  EXPECT_EQ(differences(folder.snapshot(), with_reports(before, Family::campaign, written)), "");
  // The 23 missions that were not reached leave 46 draws, which shows that drawing goes mission by
  // mission and not all at the start.
  EXPECT_EQ(h.random.left(), 2U * (36 - 13));
  EXPECT_EQ(plain(h.terminal.output).find("Changes Written!"), std::string::npos);
}

}  // namespace
}  // namespace hw::test
