#include <gtest/gtest.h>

#include <cerrno>

#include "missions/file_test_hooks.hpp"
#include "missions/mission_file.hpp"
#include "support/mission_folder.hpp"

namespace hw::test {
namespace {

ChangeRecord unrecorded;  // these tests look at the mission files alone

struct HookGuard {
  ~HookGuard() { test_hooks::before_file_step = nullptr; }
};

// A failing step leaves the file exactly as it was.
TEST(WriteFault, AFailingStepLeavesTheFileAsItWas) {
  const struct {
    test_hooks::FileStep step;
    int error;
    const char* message;
  } cases[] = {
      {test_hooks::FileStep::open, EACCES, "M.TIE: cannot open for writing: Permission denied"},
      {test_hooks::FileStep::read, EIO, "M.TIE: cannot read: Input/output error"},
      {test_hooks::FileStep::write, ENOSPC,
       "M.TIE: cannot write the craft and beam bytes: No space left on device"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    MissionFolder folder(false);
    const Bytes before = patterned_bytes(2300);
    folder.write("M.TIE", before);
    HookGuard guard;
    test_hooks::before_file_step = [&c](test_hooks::FileStep step, std::string_view) {
      return step == c.step ? c.error : 0;
    };
    try {
      write_ship_setting("M.TIE", 1677, tie_defender, 1, unrecorded);
      ADD_FAILURE() << "the write did not fail";
    } catch (const MissionFileError& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
    EXPECT_EQ(folder.read("M.TIE"), before);
  }
}

}  // namespace
}  // namespace hw::test
