// Every writing scope against every way a file can refuse the write: the run stops at that file
// with a message naming it, the action and the reason; the files before it carry both new bytes,
// it and every file after it are byte for byte as they were, and nothing is created or lengthened.
#include <gtest/gtest.h>

#include "missions/mission_file.hpp"
#include "support/file_faults.hpp"
#include "support/writing_scopes.hpp"

namespace hw::test {
namespace {

using Fake = std::function<int(FileStep, std::string_view)>;

void expect_stops_at(const MissionFolder& folder, const WritingScope& row, Fault fault,
                     const std::string& message, Fake fake) {
  const std::size_t failing = middle_index(row);
  const std::string& name = row.files[failing];
  auto expected = folder.snapshot();
  const auto entries = folder_entries(folder);

  ScopeRun run(row);
  run.fault = std::move(fake);
  try {
    run.run(" ");
    ADD_FAILURE() << "the run went through";
  } catch (const MissionFileError& error) {
    EXPECT_EQ(error.what(), message);
  }

  for (std::size_t i = 0; i < failing; ++i) apply_new_bytes(expected.at(row.files[i]), row, i);
  EXPECT_EQ(snapshot_differences(folder.snapshot(), expected), "");
  EXPECT_EQ(folder_entries(folder), entries);
  EXPECT_EQ(failing_entry_problem(folder, fault, name), "");
  EXPECT_EQ(run.harness.terminal.output.find("Changes Written!"), std::string::npos);
}

class EveryScope : public testing::TestWithParam<Fault> {};

TEST_P(EveryScope, StopsAtTheFaultyFile) {
  const Fault fault = GetParam();
  for (const WritingScope& row : writing_scopes()) {
    const std::string& name = row.files[middle_index(row)];
    SCOPED_TRACE(std::string(row.name) + ", " + name);
    MissionFolder folder;
    mark_old_bytes(folder, row);
    apply_fault(folder, fault, name);
    expect_stops_at(folder, row, fault, fault_message(fault, row, name),
                    fault_before_step(fault, row, name));
  }
}

INSTANTIATE_TEST_SUITE_P(Faults, EveryScope, testing::ValuesIn(all_faults),
                         [](const testing::TestParamInfo<Fault>& param) {
                           return std::string(fault_id(param.param));
                         });

// A file the file system itself refuses to open for writing: without write permission, and as
// root (whom a mode does not stop) also marked immutable.
TEST(EveryScopeReadOnly, StopsAtAFileWithoutWritePermission) {
  for (const WritingScope& row : writing_scopes()) {
    const std::string& name = row.files[middle_index(row)];
    SCOPED_TRACE(std::string(row.name) + ", " + name);
    MissionFolder folder;
    mark_old_bytes(folder, row);
    const ReadOnlyFile read_only(folder, name);
    if (!read_only.reason) GTEST_SKIP() << read_only.why_not;
    expect_stops_at(folder, row, Fault::read_only,
                    name + ": cannot open for writing: " + *read_only.reason, nullptr);
  }
}

}  // namespace
}  // namespace hw::test
