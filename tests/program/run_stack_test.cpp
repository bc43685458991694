// The stack of steps worked out from a record's lines alone: a table of records and what the
// stack of each is.
#include "program/run_stack.hpp"

#include <gtest/gtest.h>

#include "support/record_text.hpp"

namespace hw::test {
namespace {

// Record text is built by small helpers, parsed by read_record and handed to step_stack together
// with the folder whose steps are wanted. The stack that comes back holds its steps once, and its
// done and redo lists hold places in that list, so numbers() turns places into step numbers before
// they are compared. The table covers which steps are in effect, which can be redone and what was
// stopped part-way; a second test covers how the lines of one step fold into one entry per file.
const std::string here = "/games/tie";
const std::string t = "2026-12-23T20:15:02Z";

// The helpers write the same file and the same two settings, so the cases differ in step number,
// folder, kind, steps named and ending, which is what the stack is worked out from.
std::string change(std::size_t number, const std::string& folder = here) {
  return step_text(t, number, folder, RunKind::edit, {{"B1M1FM.TIE", {5, 0}, {9, 1}}});
}
// `of` names the steps taken back, in the order they go onto the redo list. With `closed` false
// the step has no ending, as when the program stopped part-way.
std::string undo(std::size_t number, std::vector<std::string> of, bool closed = true) {
  return step_text(t, number, here, RunKind::undo, {{"B1M1FM.TIE", {9, 1}, {5, 0}}}, of, closed);
}
std::string redo(std::size_t number, std::vector<std::string> of, bool closed = true) {
  return step_text(t, number, here, RunKind::redo, {{"B1M1FM.TIE", {5, 0}, {9, 1}}}, of, closed);
}
// Lines of this format carry a run name in place of a step number. The stack numbers such runs
// itself: "a" then "b" become 1 and 2, and a later numbered step refers to the first as "run-a".
std::string older(const char* run, RunKind kind = RunKind::edit, const char* of = "") {
  return older_line({t, run, here, "B1M1FM.TIE", 509, {5, 0}, {9, 1}, kind, of});
}

// The numbers of the steps at `places`.
std::vector<std::size_t> numbers(const StepStack& stack, const std::vector<std::size_t>& places) {
  // Order is kept, since the tests compare the order of the stack as well as its members.
  std::vector<std::size_t> result;
  for (const std::size_t place : places) result.push_back(stack.steps[place].number);
  return result;
}

TEST(StepStack, IsReadFromTheRecordAlone) {
  const struct {
    const char* label;
    std::string text;
    std::vector<std::size_t> done;  // in effect, oldest first
    // An undo that names 3 and then 2 leaves {3, 2} here, so step 2 comes back first.
    std::vector<std::size_t> redo;  // the next --redo last
    // A place counted from 0, compared as it stands and not through numbers(). In both stopped
    // cases the unfinished step is number 3, the third in the record, so the value is 2.
    std::optional<std::size_t> unfinished;
    // True when a change followed a completed undo and so dropped its redo. A change after an undo
    // that was merely stopped drops nothing, and this stays false.
    bool cleared = false;
  } cases[] = {
      {"nothing", "", {}, {}, {}},
      {"changes", change(1) + change(2) + change(3), {1, 2, 3}, {}, {}},
      {"another folder's steps are not its", change(1) + change(2, "/elsewhere"), {1}, {}, {}},
      {"undos take back the newest first",
       change(1) + change(2) + undo(3, {"2"}) + undo(4, {"1"}),
       {},
       {2, 1},
       {}},
      {"an undo passes over steps, then takes one back",
       change(1) + change(2) + change(3) + undo(4, {"3", "2"}),
       {1},
       {3, 2},
       {}},
      {"a redo brings back the newest taken back",
       change(1) + change(2) + undo(3, {"2"}) + undo(4, {"1"}) + redo(5, {"1"}),
       {1},
       {2},
       {}},
      {"a new change clears what could be redone",
       change(1) + change(2) + undo(3, {"2"}) + change(4),
       {1, 4},
       {},
       {},
       true},
      {"an undo stopped part-way counts, and is to be finished",
       change(1) + change(2) + undo(3, {"2"}, false),
       {1},
       {2},
       2},
      {"a redo stopped part-way counts, and is to be finished",
       change(1) + undo(2, {"1"}) + redo(3, {"1"}, false),
       {1},
       {},
       2},
      {"a stopped undo with a change after it leaves its step in effect, to be taken back in turn",
       change(1) + undo(2, {"1"}, false) + change(3),
       {1, 3},
       {},
       {},
       false},
      {"a stopped undo finished, then a change: its step stays taken back",
       change(1) + undo(2, {"1"}, false) + undo(3, {"1"}) + change(4),
       {4},
       {},
       {},
       true},
      {"the finishing undo names its step again",
       change(1) + change(2) + undo(3, {"2"}, false) + undo(4, {"2"}),
       {1},
       {2},
       {}},
      {"an undo of a step trimmed away is passed by",
       change(2) + undo(3, {"1"}) + undo(4, {"2"}),
       {},
       {2},
       {}},
      {"a line without its step's opening is not read",
       change(1) + record_line(file_line(t, "9", here, "B1M1FM.TIE", 509, {5, 0}, {9, 1})),
       {1},
       {},
       {}},
      {"runs of the older format, undone part-way twice and redone",
       older("a") + older("b") + older("u1", RunKind::undo, "b") + older("u2", RunKind::undo, "b") +
           older("r", RunKind::redo, "b") + older("u3", RunKind::undo, "b"),
       {1},
       {2},
       {}},
      {"a step after older runs", older("a") + change(2) + undo(3, {"run-a"}), {2}, {1}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const StepStack stack = step_stack(read_record(c.text).lines, here);
    EXPECT_EQ(numbers(stack, stack.done), c.done);
    EXPECT_EQ(numbers(stack, stack.redo), c.redo);
    EXPECT_EQ(stack.unfinished, c.unfinished);
    EXPECT_EQ(stack.cleared.has_value(), c.cleared);
    // The two lists and the flag in the steps must tell the same story: a step in effect is not
    // marked taken back, and one waiting for redo is.
    for (const std::size_t place : stack.done) EXPECT_FALSE(stack.steps[place].taken_back);
    for (const std::size_t place : stack.redo) EXPECT_TRUE(stack.steps[place].taken_back);
  }
}

// A step's files, its lines taken together: the first line's old bytes, the last one's new.
TEST(StepStack, FoldsAStepsLinesForEachFile) {
  // The first file appears twice, 5,0 to 9,1 and then 9,1 to 6,0, with another file between. It
  // must fold to 5,0 to 6,0, and the files must stay in order of first appearance.
  const std::string text = step_text(t, 1, here, RunKind::randomize,
                                     {{"B1M1FM.TIE", {5, 0}, {9, 1}},
                                      {"B1M2FM.TIE", {5, 0}, {7, 0}, 600},
                                      {"B1M1FM.TIE", {9, 1}, {6, 0}}});
  const StepStack stack = step_stack(read_record(text).lines, here);
  ASSERT_EQ(stack.steps.size(), 1u);
  const Step& step = stack.steps[0];
  EXPECT_EQ(step.kind, RunKind::randomize);
  EXPECT_TRUE(step.finished);
  ASSERT_EQ(step.files.size(), 2u);
  EXPECT_EQ(step.files[0].file, "B1M1FM.TIE");
  EXPECT_EQ(step.files[0].before, (ShipSetting{5, 0}));
  EXPECT_EQ(step.files[0].after, (ShipSetting{6, 0}));
  EXPECT_EQ(step.files[1].craft_position, 600);
}

}  // namespace
}  // namespace hw::test
