// Where the screens cannot be shown, or not yet: a terminal that cannot draw them, standard
// output that is not a terminal, a window too small for them until it is made large enough.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "support/mission_folder.hpp"
#include "support/pty_program.hpp"

namespace hw::test {
namespace {

const std::string request = "Please make this window at least 80 columns by 25 rows.";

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
  short_window.rows = 24;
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
      {"24 rows", short_window, request},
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

}  // namespace
}  // namespace hw::test
