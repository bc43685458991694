// The Windows program drawn through the console's own calls, as it is under Wine and on consoles
// that do not read escape sequences: every screen beyond the smoke test's, cell by cell beside
// the POSIX program, the long warning lines included, and the same bytes written.
#include <gtest/gtest.h>
#include <termios.h>

#include <string>
#include <thread>
#include <vector>

#include "support/mission_folder.hpp"
#include "support/pty_program.hpp"
#include "support/screen_expect.hpp"
#include "windows/wine_program.hpp"

namespace hw::test {
namespace {

// One walk through a family of screens, a key at a time, from the main menu back to it.
struct Walk {
  std::string name;
  std::vector<std::string> keys;
};

const Walk walks[] = {
    {"all campaign missions, all of a battle",
     {"1", "A", "6", "N", "Y", " ", "E", "3", "A", "2", "Y", "Y", " ", "E", "E", "E"}},
    {"the Combat Chamber: a mission, a set, every set",
     {"1", "C", "2", "3", "5", "Y", "Y", " ", "E", "A", "4", "N",
      "Y", " ", "E", "E", "7", "2", "Y", "Y", " ", "E", "E", "E"}},
    {"tractor beams only, in each of their six ways",
     {"1", "T", "1", "Y", " ", "2", "3", "Y", " ", "E", "3", "2", "4", "Y", " ", "E", "T",
      "4", "Y", " ", "5", "2", "Y", " ", "E", "6", "1", "3", "Y", " ", "E", "E", "E", "E"}},
    // Answered "no" at the end, as the random choices differ between two runs.
    {"randomize, in each of its four ways",
     {"2", "1", "N", "N", "N", "2", "4", "N", "N", "N", "3", "5",
      "2", "N", "N", "N", "E", "E", "4", "N", "N", "N", "E"}},
};

TEST(WindowsConsoleScreens, EveryScreenDrawsAsOnPosix) {
  for (const Walk& walk : walks) {
    SCOPED_TRACE(walk.name);
    MissionFolder posix_folder;
    MissionFolder wine_folder;
    std::vector<std::string> dumps;
    std::vector<std::string> texts;
    {
      PtyProgram posix(posix_folder.path());
      posix.wait_idle();
      for (std::size_t step = 0; step <= walk.keys.size(); ++step) {
        if (step > 0) posix.press(walk.keys[step - 1]);
        dumps.push_back(visible(posix.screen(), Drawn::with_sequences));
        texts.push_back(posix.screen().text());
      }
    }
    WineProgram wine(wine_folder.path());
    for (std::size_t step = 0; step < dumps.size(); ++step) {
      SCOPED_TRACE("after " + std::to_string(step) + " keys");
      if (step > 0) wine.send(walk.keys[step - 1]);
      EXPECT_EQ(wine.visible_once_drawn(texts[step], dumps[step]), dumps[step]);
    }
    EXPECT_EQ(wine_folder.snapshot(), posix_folder.snapshot());
    wine.send("E");
    EXPECT_EQ(wine.wait_exit(), exited(0));
  }
}

// The row on which `text` stands; 0 when none.
int row_of(const VtermScreen& screen, const std::string& text) {
  for (int row = 1; row <= VtermScreen::rows; ++row) {
    if (screen.row_text(row) == text) return row;
  }
  return 0;
}

// The lines that reach furthest across the screen stay on their rows, in their colour, and the
// line after each on the row below it: the console counts no column that is not shown.
TEST(WindowsConsoleScreens, TheLongestLinesStayOnTheirRows) {
  MissionFolder folder;
  WineProgram wine(folder.path());
  const std::string warning =
      "*WARNING* You are about to write changes to the Combat Chamber missions!";
  wine.send("1C72Y");
  wine.wait_until([](const VtermScreen& s) { return row_of(s, "Proceed with change (Y/N):") > 0; },
                  "the question below the warning");
  const int row = row_of(wine.screen(), warning);
  ASSERT_GT(row, 0) << wine.screen().text();
  EXPECT_EQ(wine.screen().row_fg(row), palette_index(colour::light_red));
  EXPECT_FALSE(wine.screen().row_blinks(row)) << "a console shows the warning steady";
  EXPECT_EQ(wine.screen().row_text(row + 1),
            "New Ship type will be a TIE Interceptor with a tractor beam!");

  wine.send("NEET2");
  const std::string title = "Adding tractor beam to all missions in one battle menu:";
  wine.wait_until([](const VtermScreen& s) { return row_of(s, "Select battle:") > 0; },
                  "the battle menu of the tractor beams");
  EXPECT_EQ(wine.screen().row_text(1), title);
  EXPECT_EQ(wine.screen().row_text(3),
            "Enter battle number (1-7) to add the tractor beams to, or press");
}

constexpr const char* size_request =
    "Please make this window at least 80 columns by 24 rows. Ctrl-C or E leaves.";

// Waits until the size request shows and keys can be typed: Wine's console takes the terminal out
// of its echo a while after the first screen.
void wait_at_size_request(WineProgram& wine) {
  wine.wait_until([](const VtermScreen& s) { return s.row_text(1) == size_request; },
                  "the request");
  const auto until = std::chrono::steady_clock::now() + WineProgram::deadline;
  while ((wine.settings().c_lflag & ECHO) != 0 && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

// A console window too small for the screens shows one line asking for 80x24, and keys typed
// meanwhile answer no screen: a change typed unseen is not made. (Wine's console keeps the size
// the terminal had as it started, whatever the program asks it later, so a resize cannot be
// tried here.)
TEST(WindowsConsoleScreens, AWindowTooSmallAsksForALargerOne) {
  MissionFolder folder;
  const auto before = folder.snapshot();
  WineProgram wine(folder.path(), {}, {}, 20, 79);
  wait_at_size_request(wine);
  wine.send("1A6NY");  // taken, these would change all 36 campaign missions
  wine.send("\x03");
  EXPECT_EQ(wine.wait_exit(), exited(0xC000013A & 0xFF));
  EXPECT_EQ(wine.screen().row_text(1), size_request);
  EXPECT_EQ(wine.screen().row_text(2), "");
  EXPECT_EQ(folder.snapshot(), before);
}

// The console window's title names the folder and its edition while the menus run; at the end
// the title found is given back (Wine's console passes both on to its terminal).
TEST(WindowsConsoleScreens, TheWindowsTitleNamesTheFolderUntilTheEnd) {
  MissionFolder folder;
  WineProgram wine(folder.path());
  wine.wait_until([](const VtermScreen& s) { return s.row_text(7) == "Main Menu:"; },
                  "the main menu");
  const std::string ours = "\x1b]0;hangarwright \xE2\x80\x94 1994 floppy edition \xE2\x80\x94 ";
  const std::size_t shown = wine.output().find(ours);
  EXPECT_NE(shown, std::string::npos) << "no title";
  wine.send("E");
  EXPECT_EQ(wine.wait_exit(), exited(0));
  const std::string& output = wine.output();
  const std::size_t last = output.rfind("\x1b]0;");
  ASSERT_NE(last, std::string::npos);
  EXPECT_GT(last, shown);
  EXPECT_NE(output.compare(last, ours.size(), ours), 0) << "ours is still shown";
}

// E leaves from the request, as Ctrl-C does.
TEST(WindowsConsoleScreens, ELeavesFromTheRequest) {
  MissionFolder folder;
  WineProgram wine(folder.path(), {}, {}, 20, 79);
  wait_at_size_request(wine);
  wine.send("e");
  EXPECT_EQ(wine.wait_exit(), exited(0));
  EXPECT_EQ(wine.screen().row_text(1), size_request);
}

}  // namespace
}  // namespace hw::test
