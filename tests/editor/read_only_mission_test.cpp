// The campaign mission screen with a file the user may not write: a POSIX mode, which binds only
// once root is given up in a child process.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "missions/catalogue.hpp"
#include "missions/mission_file.hpp"
#include "support/child_process.hpp"
#include "support/mission_folder.hpp"
#include "support/scripted_terminal.hpp"

namespace hw::test {
namespace {

// The mission screen's current values, as the Edit Battle menu leaves them.
void at_mission(Harness& h, int battle, int mission) {
  h.session.current.battle = battle;
  h.session.current.mission = mission;
  h.session.current.file_name = std::string(*campaign_file_name(battle, mission));
}

// A read-only file is shown; the failure comes with the write and leaves the file as it was.
// Root writes through a read-only mark, so under root the screen runs in a child that has become
// an ordinary user owning the file.
TEST(MissionScreen, AReadOnlyFileIsShownAndTheWriteFails) {
  MissionFolder folder;
  if (geteuid() == 0) {
    ASSERT_EQ(chmod(folder.path().c_str(), 0755), 0);
    ASSERT_EQ(chown("B3M2BM.TIE", nobody, nobody), 0);
  }
  ASSERT_EQ(chmod("B3M2BM.TIE", 0444), 0);
  const auto before = folder.snapshot();
  const ChildResult result = run_in_child([](std::string& message) {
    if (!drop_root()) return cannot_drop_root;
    Harness h;
    at_mission(h, 3, 2);
    h.terminal.type({"4", "Y", "Y", " "});
    try {
      h.show(ScreenId::mission_edit);
      message = "written";
    } catch (const MissionFileError& error) {
      message = h.terminal.screen.row_text(7) + "|" + error.what() + "|" +
                std::to_string(h.terminal.waits);
    } catch (const EndOfInput&) {
      message = "waiting";
    }
    return 0;
  });
  if (result.exit_code == cannot_drop_root)
    GTEST_SKIP() << "running as root, and the child could not become nobody (65534), so a "
                    "read-only mode would not bind";
  ASSERT_TRUE(result.finished);
  EXPECT_EQ(result.message,
            "TIE Bomber with no tractor beam.|"
            "B3M2BM.TIE: cannot open for writing: Permission denied|3");
  EXPECT_EQ(folder.snapshot(), before);
}

}  // namespace
}  // namespace hw::test
