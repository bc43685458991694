// Where the screens cannot be shown, or not yet: a terminal that cannot draw them, standard
// output that is not a terminal, a window too small for them until it is made large enough.
#include <gtest/gtest.h>
#include <vterm.h>

#include <string>
#include <thread>
#include <vector>

#include "support/mission_folder.hpp"
#include "support/pty_program.hpp"

namespace hw::test {
namespace {

const std::string request =
    "Please make this window at least 80 columns by 24 rows. Ctrl-C or E leaves.";

TEST(TerminalFit, WhatEachTerminalShowsFirst) {
  struct Case {
    std::string name;
    PtyOptions options;
    std::string first_row;  // what the terminal shows first: one line, or the main menu
    bool ends = false;      // the program ends at once, with `status`
    int status = 0;
  };
  PtyOptions dumb;
  dumb.term = "dumb";
  PtyOptions discarded;
  discarded.discard_standard_output = true;
  PtyOptions narrow;
  narrow.columns = 79;
  PtyOptions short_window;
  short_window.rows = 23;
  PtyOptions smallest;
  smallest.rows = 24;
  PtyOptions unknown;
  unknown.rows = 0;
  unknown.columns = 0;
  PtyOptions large;
  large.rows = 50;
  large.columns = 132;
  const Case cases[] = {
      {"TERM=dumb", dumb, "hangarwright: this terminal (TERM=dumb) cannot show the screens", true,
       2},
      {"standard output not a terminal", discarded,
       "hangarwright: standard output is not a terminal: the screens are written to it"},
      {"79 columns", narrow, request},
      {"23 rows", short_window, request},
      {"80 columns by 24 rows", smallest, "TIE Fighter - Hangarwright"},
      {"a size told as 0 by 0", unknown, "TIE Fighter - Hangarwright"},
      {"larger than needed", large, "TIE Fighter - Hangarwright"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MissionFolder folder;
    const auto before = folder.snapshot();
    PtyProgram program(folder.path(), c.options);
    if (c.ends) {
      EXPECT_EQ(program.wait_exit(), exited(c.status));
    } else {
      program.wait_idle();
    }
    EXPECT_EQ(program.screen().row_text(1), c.first_row);
    const bool menu = c.first_row == "TIE Fighter - Hangarwright";
    EXPECT_EQ(program.screen().row_text(2), menu ? "             Version 1.0" : "")
        << "one line, said once";
    if (!c.ends) {
      // It waits, and takes no processor time while it does.
      const long ticks = program.usage().cpu_ticks;
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      EXPECT_EQ(program.usage().cpu_ticks, ticks);
      EXPECT_EQ(program.usage().state, 'S');
    }
    EXPECT_EQ(folder.snapshot(), before);
  }
}

// Too small, then large enough: the screen is drawn once it fits, and keys typed while it did
// not answered nothing. Made too small again, the request comes back.
TEST(TerminalFit, TheScreenIsDrawnOnceTheWindowIsLargeEnough) {
  MissionFolder folder;
  PtyOptions options;
  options.rows = 20;
  options.columns = 60;
  PtyProgram program(folder.path(), options);
  program.wait_idle();
  const auto only_the_request = [&program] {
    EXPECT_EQ(program.screen().row_text(1), request);
    EXPECT_EQ(program.screen().row_text(2), "");
  };
  only_the_request();
  const auto before = folder.snapshot();
  program.press("1A6NY");  // taken, these would change all 36 campaign missions
  only_the_request();
  EXPECT_EQ(folder.snapshot(), before);

  program.resize(25, 80);
  program.wait_idle();
  EXPECT_EQ(program.screen().row_text(1), "TIE Fighter - Hangarwright");
  EXPECT_EQ(program.screen().row_text(13), "Enter Selection:");
  program.press("1");
  EXPECT_EQ(program.screen().row_text(1), "Edit Ships Menu:");

  program.resize(25, 40);
  program.wait_idle();
  only_the_request();
  program.resize(30, 100);
  program.wait_idle();
  EXPECT_EQ(program.screen().row_text(1), "Edit Ships Menu:");
  program.send("EE");
  EXPECT_EQ(program.wait_exit(), exited(0));
}

// At the request, E, e and Escape leave: status 0, nothing changed, the terminal as it was, and
// the shell's prompt on a line of its own below the request. Other keys are still taken for
// nothing.
TEST(TerminalFit, EAndEscapeLeaveFromTheRequest) {
  for (const std::string key : {"E", "e", "\x1b"}) {
    SCOPED_TRACE(key == "\x1b" ? "Esc" : key);
    MissionFolder folder;
    const auto before = folder.snapshot();
    PtyOptions options;
    options.rows = 23;
    PtyProgram program(folder.path(), options);
    program.press("1A");
    program.send(key);
    EXPECT_EQ(program.wait_exit(), exited(0));
    EXPECT_EQ(program.screen().row_text(1), request);
    EXPECT_EQ(program.screen().cursor_row(), 2);
    EXPECT_EQ(program.screen().cursor_column(), 1);
    EXPECT_EQ(settings_difference(PtyProgram::starting_settings(), program.settings()), "");
    EXPECT_TRUE(program.screen().cursor_visible());
    EXPECT_EQ(folder.snapshot(), before);
  }
}

// The rows a terminal of `rows` by 80 shows for `bytes`, scrolling as it scrolls.
std::vector<std::string> rows_shown(const std::string& bytes, int rows) {
  VTerm* vt = vterm_new(rows, 80);
  vterm_set_utf8(vt, 1);
  VTermScreen* screen = vterm_obtain_screen(vt);
  vterm_screen_reset(screen, 1);
  vterm_input_write(vt, bytes.data(), bytes.size());
  std::vector<std::string> shown;
  for (int row = 0; row < rows; ++row) {
    std::string text(80 * 4, '\0');
    const VTermRect rect{row, row + 1, 0, 80};
    text.resize(vterm_screen_get_text(screen, text.data(), text.size(), rect));
    text.erase(text.find_last_not_of(' ') + 1);
    shown.push_back(text);
  }
  vterm_free(vt);
  return shown;
}

// The report of a randomize run is longer than any window and scrolls: at 24 rows its last
// lines and the notice stay in view, and the menu after it is drawn whole from the top.
TEST(TerminalFit, TheRandomizeReportScrollsInTwentyFourRows) {
  MissionFolder folder;
  PtyOptions options;
  options.rows = 24;
  PtyProgram program(folder.path(), options);
  program.press("21NYY");
  std::vector<std::string> shown = rows_shown(program.output(), 24);
  EXPECT_EQ(shown[20].rfind("New ship for battle 7 , mission 5 is a", 0), 0u) << shown[20];
  EXPECT_EQ(shown[21], "Changes Written!");
  EXPECT_EQ(shown[22], "Press Space Bar...");
  EXPECT_EQ(shown[23], "");
  EXPECT_EQ(shown[19].rfind("New ship for battle 7 , mission 4 is a", 0), 0u) << shown[19];

  const std::size_t report_end = program.output().size();
  program.press(" ");
  shown = rows_shown(program.output().substr(report_end), 24);
  EXPECT_EQ(shown[0], "Randomize Ships menu:");
  EXPECT_EQ(shown[8], "Enter selection:");
  program.send("EE");
  EXPECT_EQ(program.wait_exit(), exited(0));
}

}  // namespace
}  // namespace hw::test
