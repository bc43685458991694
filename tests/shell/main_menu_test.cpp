// The main menu and the exit screen, driven in-process and read back from the terminal grid.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "support/mission_folder.hpp"
#include "support/screen_expect.hpp"
#include "support/scripted_terminal.hpp"

namespace hw::test {
namespace {

const std::vector<Line> main_menu_lines = {
    {{colour::light_red, "TIE Fighter - Hangarwright"}},
    {{colour::light_red, "             Version 1.0"}},
    {},
    {{colour::grey, "          By Arvendale"}},
    {},
    {},
    {{colour::yellow, "Main Menu:"}},
    {{colour::yellow, "-----------"}},
    {{colour::white, "1) Edit Ships"}},
    {{colour::white, "2) Randomize Ships"}},
    {{colour::light_magenta, "E) Exit"}},
    {},
    {{colour::yellow, "Enter Selection:"}},
};

TEST(MainMenu, ShowsTheBannerAndWaitsAfterThePrompt) {
  Harness h;
  EXPECT_EQ(h.show_until_waiting(ScreenId::main_menu), std::nullopt);
  expect_screen(h.terminal.screen, main_menu_lines);
  EXPECT_EQ(h.terminal.screen.cursor_row(), 13);
  EXPECT_EQ(h.terminal.screen.cursor_column(), 17);
  EXPECT_TRUE(h.terminal.screen.cursor_visible());
}

// Back from either job menu, the main menu is the start-up screen again, cell for cell, and
// nothing is drawn from the random generator.
TEST(MainMenu, ReturningShowsExactlyTheStartUpScreen) {
  Harness first;
  EXPECT_EQ(first.show_until_waiting(ScreenId::main_menu), std::nullopt);
  const std::string start_up = grid_dump(first.terminal.screen);

  for (const std::string keys : {"1E", "2E", "13EE", "132EEE", "1c1EEE"}) {
    SCOPED_TRACE(keys);
    MissionFolder folder;
    Harness h;
    h.terminal.type_chars(keys);
    EXPECT_FALSE(h.run(ScreenId::main_menu));
    EXPECT_EQ(grid_dump(h.terminal.screen), start_up);
  }
}

const std::vector<Line> donation_lines = {
    {{colour::white, " If you find this program useful"}},
    {{colour::white, "then please send a small donation"}},
    {{colour::white, "       of five dollars to:"}},
    {},
    {{colour::white, "Arvendale"}},
    {{colour::white, "1207 Quarry Hill Road"}},
    {{colour::white, "Millbrook, VT 05999"}},
    {},
    {{colour::yellow, " Support the shareware concept."}},
    {{colour::white, "          Thank you!"}},
};

// "E" on the main menu ends the program through the exit screen at once: one draw picks the
// sign-off, shown in dark grey on row 23 with the cursor hidden, and no further key is read.
TEST(ExitScreen, SignsOffWithTheLineTheDrawPicks) {
  struct Case {
    double draw;
    std::string sign_off;
  };
  const std::vector<Case> cases = {
      {0.0, "Brannock was here!"},
      {0.3333, "Brannock was here!"},
      {0.34, "duck"},
      {0.6666, "duck"},
      {0.6667, "Version 1.0 - September 1994"},
      {0.99, "Version 1.0 - September 1994"},
      {std::nextafter(1.0, 0.0), "Version 1.0 - September 1994"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.draw);
    Harness h;
    h.random.add({c.draw});
    h.terminal.type({"e", "1", "E"});
    EXPECT_TRUE(h.run(ScreenId::main_menu));
    EXPECT_EQ(h.random.left(), 0U);

    std::vector<Line> lines = donation_lines;
    lines.resize(22);
    lines.push_back({{colour::dark_grey, c.sign_off}});
    expect_screen(h.terminal.screen, lines);
    EXPECT_FALSE(h.terminal.screen.cursor_visible());
    EXPECT_EQ(h.terminal.screen.cursor_row(), 24);
    EXPECT_EQ(h.terminal.screen.cursor_column(), 1);
    EXPECT_EQ(h.console.colour(), colour::grey);

    EXPECT_EQ(h.terminal.waits, 1);
    EXPECT_EQ(h.terminal.take_left_over(), "1");
    EXPECT_EQ(h.terminal.take_left_over(), "E");
  }
}

}  // namespace
}  // namespace hw::test
