// The grid the Windows tests read screens with must read the program's bytes exactly as libvterm
// does: every cell, the cursor and the pen, over every writing path of the program and the
// corners of a terminal it relies on (the wrap at the last column, scrolling, CAN).
#include "support/grid_screen.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/mission_folder.hpp"
#include "support/scripted_terminal.hpp"
#include "support/vterm_screen.hpp"
#include "support/writing_scopes.hpp"

namespace hw::test {
namespace {

std::string describe(const Cell& c) {
  return "'" + c.text + "' fg " + std::to_string(c.fg) + " bg " + std::to_string(c.bg) +
         (c.blink ? " blinking" : "") + (c.written ? " written" : "");
}

// Empty when both read `bytes` alike; else the first difference.
std::string difference(const std::string& bytes) {
  VtermScreen real;
  GridScreen grid;
  real.feed(bytes);
  grid.feed(bytes);
  for (int row = 1; row <= GridScreen::rows; ++row) {
    for (int column = 1; column <= GridScreen::columns; ++column) {
      const std::string a = describe(real.cell(row, column));
      const std::string b = describe(grid.cell(row, column));
      if (a != b) {
        return "row " + std::to_string(row) + " column " + std::to_string(column) + ": libvterm " +
               a + ", grid " + b;
      }
    }
  }
  if (real.cursor_row() != grid.cursor_row() || real.cursor_column() != grid.cursor_column() ||
      real.cursor_visible() != grid.cursor_visible()) {
    return "the cursor differs";
  }
  if (describe(real.pen()) != describe(grid.pen())) {
    return "the pen: libvterm " + describe(real.pen()) + ", grid " + describe(grid.pen());
  }
  return "";
}

TEST(GridScreen, ReadsEveryWritingPathAsLibvtermDoes) {
  for (const WritingScope& scope : writing_scopes()) {
    SCOPED_TRACE(scope.name);
    MissionFolder folder;
    ScopeRun run(scope);
    run.run(" ");
    ASSERT_FALSE(run.harness.terminal.output.empty());
    EXPECT_EQ(difference(run.harness.terminal.output), "");
  }
}

TEST(GridScreen, ReadsTheExitScreenAndATerminalsCornersAsLibvtermDoes) {
  MissionFolder folder;
  Harness h;
  h.random.add({0.5});
  h.terminal.type({"E"});
  ASSERT_TRUE(h.run(ScreenId::main_menu));

  std::string lines;
  for (int i = 1; i <= 30; ++i)
    lines += "\x1b[0;9" + std::to_string(i % 8) + ";40mline " + std::to_string(i) + "\r\n";
  const struct {
    const char* label;
    std::string bytes;
  } cases[] = {
      {"the exit screen", h.terminal.output},
      {"eighty characters wait at the last column, the next wraps",
       "\x1b[0;97;40m" + std::string(80, 'x') + "y\r\n" + std::string(80, 'z') + "\r\nnext"},
      {"thirty lines scroll the first five away, new rows in the pen's colours", lines},
      {"CAN ends a half-written sequence", "\x1b[0;5;91;40mwarn\x1b[0;9\x18\x1b[0m\x1b[?25hplain"},
      {"placing and hiding the cursor", "\x1b[0;37;40m\x1b[2J\x1b[H\x1b[23;1H\x1b[?25lsigned"},
      {"UTF-8 characters take one cell each",
       "\x1b[0;93;40m\xC3\x9C"
       "bung \xE2\x80\x94 ok"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(difference(c.bytes), "");
  }
}

// Anything the program never sends is refused, so the grid cannot quietly misread it.
TEST(GridScreen, RefusesWhatTheProgramNeverSends) {
  for (const std::string bytes : {"\x1b[1m", "\x1b[K",
                                  "\x1b"
                                  "7",
                                  "\t", "\x1b[0;38;5;1m"}) {
    SCOPED_TRACE(bytes.substr(1));
    GridScreen grid;
    EXPECT_THROW(grid.feed(bytes), std::logic_error);
  }
}

}  // namespace
}  // namespace hw::test
