// The table of writing scopes is whole and right: every screen that writes has its row, and each
// row's keys reach its writer and write exactly its files, in order, with the bytes it says.
#include <gtest/gtest.h>

#include <set>

#include "support/writing_scopes.hpp"

namespace hw::test {
namespace {

TEST(WritingScopes, EveryWritingScreenHasExactlyOneRow) {
  std::set<Scope> named;
  // The screens are numbered from 0 up to `end` without gaps.
  for (int i = 0; i <= static_cast<int>(ScreenId::end); ++i) {
    const auto screen = static_cast<ScreenId>(i);
    const std::optional<Scope> scope = scope_written_by(screen);
    if (!scope) continue;
    SCOPED_TRACE("screen " + std::to_string(i));
    EXPECT_TRUE(named.insert(*scope).second) << "two screens write one scope";
    int rows = 0;
    for (const WritingScope& row : writing_scopes()) {
      if (row.scope != *scope) continue;
      ++rows;
      EXPECT_EQ(row.writer, screen) << row.name;
    }
    EXPECT_EQ(rows, 1);
  }
  for (const WritingScope& row : writing_scopes()) {
    EXPECT_EQ(scope_written_by(row.writer), row.scope) << row.name;
  }
}

// Each row run through to the space bar: its files written in its order, all on its writer, with
// its bytes and nothing else in the folder changed.
TEST(WritingScopes, EachRowWritesItsFilesInOrderOnItsScreen) {
  for (const WritingScope& row : writing_scopes()) {
    SCOPED_TRACE(row.name);
    MissionFolder folder;
    mark_old_bytes(folder, row);
    auto expected = folder.snapshot();
    ScopeRun run(row);
    run.run(" ");
    EXPECT_EQ(files_written(run.steps), row.files);
    for (const SeenStep& seen : run.steps) {
      if (seen.step == FileStep::write) {
        EXPECT_EQ(scope_written_by(seen.screen), row.scope) << seen.file;
      }
    }
    for (std::size_t i = 0; i < row.files.size(); ++i) {
      apply_new_bytes(expected.at(row.files[i]), row, i);
    }
    EXPECT_EQ(snapshot_differences(folder.snapshot(), expected), "");
    EXPECT_NE(run.harness.terminal.output.find("Changes Written!"), std::string::npos);
    EXPECT_EQ(run.harness.random.left(), 0u);
  }
}

}  // namespace
}  // namespace hw::test
