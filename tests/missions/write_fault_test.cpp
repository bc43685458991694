/*
 * Makes one file step at a time fail with a chosen errno while a ship setting is written, then
 * checks the exception's text and that the file's bytes are the same as before.
 */
#include <gtest/gtest.h>

#include <cerrno>

#include "missions/mission_file.hpp"
#include "support/faulty_files.hpp"
#include "support/mission_folder.hpp"

namespace hw::test {
namespace {

ChangeRecord unrecorded;  // these tests look at the mission files alone

// A failing step leaves the file exactly as it was.
TEST(WriteFault, AFailingStepLeavesTheFileAsItWas) {
  const struct {
    FileStep step;
    int error;
    const char* message;
  } cases[] = {
      {FileStep::open, EACCES, "M.TIE: cannot open for writing: Permission denied"},
      {FileStep::read, EIO, "M.TIE: cannot read: Input/output error"},
      {FileStep::write, ENOSPC,
       "M.TIE: cannot write the craft and beam bytes: No space left on device"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    MissionFolder folder(false);
    const Bytes before = patterned_bytes(2300);
    folder.write("M.TIE", before);
    FaultyFileSystem files;
    files.fail(c.step, "M.TIE", c.error);
    try {
      write_ship_setting(files, "M.TIE", 1677, tie_defender, 1, unrecorded);
      // Reached only when nothing was thrown. Without it, a write that hid the error would skip
      // the catch block and the message would go unchecked.
      ADD_FAILURE() << "the write did not fail";
    } catch (const MissionFileError& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
    EXPECT_EQ(folder.read("M.TIE"), before);
  }
}

}  // namespace
}  // namespace hw::test
