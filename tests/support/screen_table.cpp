/*
 * Checks one point of one screen against its table row: the colours drawn, where keys lead, and
 * which keys do nothing. The first two checks make a new mission folder and harness, queue the
 * row's draws and keys, and then show the screen until it names the next one or runs out of keys.
 * The ignored keys are handed on to a shared check.
 */
#include "support/screen_table.hpp"

#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "missions/catalogue.hpp"
#include "support/ignored_keys.hpp"
#include "support/mission_folder.hpp"
#include "support/screen_expect.hpp"
#include "support/scripted_terminal.hpp"

namespace hw::test {
namespace {

// The palette index a row's letter stands for, and whether it blinks.
struct Look {
  int fg;
  bool blink;
};

// 'R' and 'r' share a palette index and differ only in blink. A letter not listed, the blank
// included, gives none, which expect_colours takes as a row that must be empty.
std::optional<Look> look_of(char letter) {
  switch (letter) {
    case 'Y':
      return Look{palette_index(colour::yellow), false};
    case 'W':
      return Look{palette_index(colour::white), false};
    case 'R':
      return Look{palette_index(colour::warning), true};
    case 'r':
      return Look{palette_index(colour::light_red), false};
    case 'g':
      return Look{palette_index(colour::grey), false};
    case 'd':
      return Look{palette_index(colour::dark_grey), false};
    case 'm':
      return Look{palette_index(colour::light_magenta), false};
    default:
      return std::nullopt;
  }
}

// A harness at the row's starting values with the keys typed that bring it to its point.
void start(Harness& h, const ScreenRow& row) {
  h.session.current.battle = row.battle;
  h.session.current.mission = row.mission;
  h.session.current.file_name = starting_file_name(row);
  for (double draw : row.draws) h.random.add({draw});
  // The keys are only queued here; they are played once the screen is shown and asks for them.
  for (const Key& key : row.before) h.terminal.type({key});
}

}  // namespace

std::string starting_file_name(const ScreenRow& row) {
  if (row.screen != ScreenId::mission_edit) return {};
  return std::string(campaign_file_name(row.battle, row.mission).value_or(""));
}

void expect_colours(const ScreenRow& row) {
  MissionFolder folder;
  Harness h;
  start(h, row);
  (void)h.show_until_waiting(row.screen);
  const VtermScreen& screen = h.terminal.screen;
  for (int r = 1; r <= VtermScreen::rows; ++r) {
    // Rows count from 1 and the string from 0; rows past its end are treated as blank.
    const char letter = r <= static_cast<int>(row.colours.size()) ? row.colours[r - 1] : ' ';
    const std::optional<Look> look = look_of(letter);
    SCOPED_TRACE("row " + std::to_string(r) + ": " + screen.row_text(r));
    std::string wrong;
    for (int column = 1; column <= VtermScreen::columns; ++column) {
      const Cell cell = screen.cell(r, column);
      // On a screen that continues below another, a cell it did not write may keep a different
      // background.
      if (cell.bg != 0 && (cell.written || !row.continues_below))
        wrong += " " + std::to_string(column) + " not on black;";
      // A blank shows no foreground, so its colour is not compared.
      if (cell.text == " ") continue;
      if (!look) {
        wrong += " " + std::to_string(column) + " on a row that should be empty;";
      } else if (cell.fg != look->fg || cell.blink != look->blink) {
        wrong += " " + std::to_string(column);
      }
    }
    EXPECT_EQ(wrong, "") << "columns not in colour '" << letter << "'";
  }
}

void expect_leads(const ScreenRow& row) {
  for (const Lead& lead : row.leads) {
    std::string keys;
    // A longer key loses its first byte and gets brackets, so the escape does not reach the
    // message: "\x1b[A" reads "<[A>".
    for (const Key& key : lead.keys) keys += key.size() == 1 ? key : "<" + key.substr(1) + ">";
    SCOPED_TRACE("keys " + keys);
    MissionFolder folder;
    const std::map<std::string, Bytes> before = folder.snapshot();
    Harness h;
    start(h, row);
    for (const Key& key : lead.keys) h.terminal.type({key});
    // A screen still waiting gives none, which equals no screen and so fails.
    EXPECT_EQ(h.show_until_waiting(row.screen), lead.next);
    // Every key must be asked for once, with no wait after the last: 2 keys before and 1 leading
    // make 3.
    EXPECT_EQ(h.terminal.waits, static_cast<int>(row.before.size() + lead.keys.size()));
    EXPECT_EQ(h.session.current.battle, lead.battle);
    EXPECT_EQ(h.session.current.mission, lead.mission);
    if (lead.file_name != any_file) {
      EXPECT_EQ(h.session.current.file_name,
                lead.file_name.empty() ? starting_file_name(row) : lead.file_name);
    }
    // Compared both ways: an expected write that is missing fails as much as an unexpected one.
    EXPECT_EQ(folder.snapshot() != before, lead.writes);
  }
}

void expect_ignored(const ScreenRow& row) {
  if (row.ignored.empty()) return;
  expect_keys_ignored({{row.label, row.screen, row.battle, row.mission, row.before, row.ignored}});
}

}  // namespace hw::test
