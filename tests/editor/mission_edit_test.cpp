/*
 * Plays one whole edit from the main menu with keys queued in advance, watches for the warning
 * while the screens run, then compares every file in the folder with an adjusted snapshot.
 */
#include <gtest/gtest.h>

#include "support/mission_folder.hpp"
#include "support/scripted_terminal.hpp"

namespace hw::test {
namespace {

// The typical request: battle 3 mission 2 becomes a TIE Advanced with a tractor beam.
TEST(MissionEdit, TypicalRequestWritesBothBytesAndReadsThemBack) {
  MissionFolder folder;
  const auto before = folder.snapshot();
  Harness h;
  h.terminal.type_chars("132");
  h.terminal.type_chars("4Y");
  bool warned = false;
  // The space bar redraws the mission and takes the warning off the screen, so it has to be caught
  // during the run.
  h.terminal.on_wait = [&] {
    if (h.terminal.screen.text().find("*WARNING* You are about to write changes to B3M2BM.TIE\n"
                                      "New Ship type will be a TIE Advanced with a tractor beam!\n"
                                      "Proceed with change (Y/N):\n") != std::string::npos) {
      warned = true;
    }
  };
  h.terminal.type_chars("Y ");
  EXPECT_FALSE(h.run(ScreenId::main_menu));
  EXPECT_TRUE(warned);

  auto after = folder.snapshot();
  auto expected = before;
  // Offsets count from zero: 8 is the craft code for a TIE Advanced, and the beam flag lies four
  // bytes after it.
  expected["B3M2BM.TIE"][508] = 8;
  expected["B3M2BM.TIE"][512] = 1;
  EXPECT_EQ(after, expected);

  const std::string screen = h.terminal.screen.text();
  EXPECT_EQ(h.terminal.screen.row_text(1), "Edit Battle 3 , Mission 2 Menu:");
  EXPECT_NE(screen.find("Battle 3 , Mission 2 currently has a ship setting of:\n"
                        "TIE Advanced with a tractor beam.\n"),
            std::string::npos);
}

}  // namespace
}  // namespace hw::test
