// Started with a standard descriptor closed, the program fills the gap with /dev/null before it
// opens anything, so no mission file can take the place of standard error and receive messages.
#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "support/mission_folder.hpp"
#include "support/pty_program.hpp"
#include "support/run_program.hpp"

namespace hw::test {
namespace {

// Where the program's descriptor `fd` leads, or "" when it is closed.
std::string descriptor_target(pid_t pid, int fd) {
  std::error_code error;
  const std::filesystem::path link = "/proc/" + std::to_string(pid) + "/fd/" + std::to_string(fd);
  const std::filesystem::path target = std::filesystem::read_symlink(link, error);
  return error ? "" : target.string();
}

TEST(StandardDescriptors, ClosedStandardErrorIsNeverAMissionFile) {
  {
    SCOPED_TRACE("at a menu that has read its mission file");
    MissionFolder folder;
    PtyProgram program(folder.path(), {.close_standard_error = true});
    program.wait_idle();
    program.press("132");
    ASSERT_EQ(program.screen().row_text(1), "Edit Battle 3 , Mission 2 Menu:");
    EXPECT_EQ(descriptor_target(program.pid(), STDERR_FILENO), "/dev/null");
  }
  {
    SCOPED_TRACE("a failing file operation's message");
    MissionFolder folder;
    std::filesystem::remove(folder.path() / "B1M1FM.TIE");
    std::filesystem::create_directory(folder.path() / "B1M1FM.TIE");
    const auto before = folder.snapshot();
    PtyProgram program(folder.path(), {.close_standard_error = true});
    program.wait_idle();
    program.send("111");
    EXPECT_EQ(program.wait_exit(), exited(1));
    EXPECT_EQ(program.output().find("hangarwright:"), std::string::npos) << program.output();
    EXPECT_TRUE(folder.snapshot() == before) << "a mission file changed";
  }
}

// The gap is filled read-only: output that cannot be written still fails as it would on the
// closed descriptor, and is not swallowed by /dev/null as a success.
TEST(StandardDescriptors, ClosedStandardOutputStillFailsTheList) {
  MissionFolder folder;
  const ProgramResult result =
      run_program("/bin/sh", {"-c", "exec \"$0\" --list >&-", HANGARWRIGHT_BINARY});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "hangarwright: cannot write the output: Bad file descriptor\n");
}

}  // namespace
}  // namespace hw::test
