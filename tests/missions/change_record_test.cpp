// The change record's lines, its trimming, and the file it keeps them in.
#include "missions/change_record.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "missions/mission_file_error.hpp"
#include "support/mission_folder.hpp"
#include "support/record_text.hpp"

namespace hw::test {
namespace {

PlatformFileSystem files;

namespace fs = std::filesystem;

const std::string folder_name = "/games/tie/MISSION";

// An edit of one file, as a step of its own.
std::string edit_step(std::size_t number, const std::string& file = "HF1W.TIE") {
  return step_text("2026-12-23T20:15:02Z", number, folder_name, RunKind::edit,
                   {{file, {7, 0}, {9, 1}, 1677}});
}

// A line of the older format.
RecordedChange older(std::string run, std::string file) {
  return {"2026-12-23T20:15:02Z",
          std::move(run),
          folder_name,
          std::move(file),
          1677,
          {7, 0},
          {9, 1},
          RunKind::edit,
          {}};
}

std::string read_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> names_in(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST(ChangeRecord, LinesReadBackAsWrittenWhateverTheFolderIsCalled) {
  const std::string odd_folder = "/home/p\tq/new\nline\\x/Übungsmissionen";
  const std::vector<RecordLine> lines = {
      opening_line("2026-12-23T20:15:02Z", "14", odd_folder, RunKind::undo, {"12", "run-abc"}),
      file_line("2026-12-23T20:15:02Z", "14", odd_folder, "b2m2bw.tie", 1677, {255, 254}, {9, 1}),
      closing_line("2026-12-23T20:15:03Z", "14", odd_folder),
      opening_line("2026-12-23T20:15:04Z", "15", folder_name, RunKind::beams),
  };
  std::string text;
  for (const RecordLine& line : lines) text += record_line(line);
  EXPECT_EQ(record_line(lines[3]),
            "hw2\t2026-12-23T20:15:04Z\t15\t/games/tie/MISSION\topen\tbeams\t-\t;\n");
  EXPECT_EQ(record_line(lines[1]).substr(record_line(lines[1]).find("\tfile")),
            "\tfile\tb2m2bw.tie\t1677\t255\t254\t9\t1\t;\n");
  const RecordReading reading = read_record(text);
  EXPECT_EQ(reading.lines, lines);
  EXPECT_EQ(reading.skipped, 0u);
  // A file line told with its step: the undo's kind and the step whose files it writes.
  EXPECT_EQ(parse_record(text), (std::vector<RecordedChange>{{"2026-12-23T20:15:02Z",
                                                              "14",
                                                              odd_folder,
                                                              "b2m2bw.tie",
                                                              1677,
                                                              {255, 254},
                                                              {9, 1},
                                                              RunKind::undo,
                                                              "run-abc"}}));
}

// A line of today's format torn at any byte never reads, whatever column it was torn in: not as
// a shorter line of its own format, not as a line of the older ones.
TEST(ChangeRecord, ALineTornAnywhereNeverReads) {
  const std::string whole =
      record_line(
          file_line("2026-12-23T20:15:02Z", "7", folder_name, "B1M1FM.TIE", 509, {5, 0}, {7, 0})) +
      record_line(opening_line("2026-12-23T20:15:02Z", "8", folder_name, RunKind::undo, {"7"})) +
      record_line(closing_line("2026-12-23T20:15:02Z", "8", folder_name));
  std::size_t start = 0;
  for (std::size_t end; (end = whole.find('\n', start)) != std::string::npos; start = end + 1) {
    for (std::size_t cut = start; cut < end; ++cut) {
      const RecordReading torn = read_record(whole.substr(start, cut - start) + "\n");
      EXPECT_TRUE(torn.lines.empty()) << whole.substr(start, cut - start);
    }
    EXPECT_EQ(read_record(whole.substr(start, end + 1 - start)).lines.size(), 1u);
  }
}

// Only whole, well-formed lines are read; every other line is counted as skipped, and the lines
// after it still read. Lines of the older formats still read.
TEST(ChangeRecord, LinesThatAreNotWholeRecordsAreSkippedAndCounted) {
  const std::string good = edit_step(1);
  const std::string head = "2026-12-23T20:15:02Z\trun1\t/m\t";
  const std::string today = "hw2\t2026-12-23T20:15:02Z\t3\t/m\t";
  const struct {
    const char* label;
    std::string text;
    std::size_t read;  // lines read of `text` (the good lines around it read too)
  } cases[] = {
      {"a note", "a note\n", 0},
      {"a column short", head + "HF1W.TIE\t509\t5\t0\t9\n", 0},
      {"too many columns", head + "HF1W.TIE\t509\t5\t0\t9\t1\tedit\tedit\n", 0},
      {"not a byte", head + "HF1W.TIE\t509\t5\t0\t9\t256\tedit\n", 0},
      {"not a number", head + "HF1W.TIE\t509x\t5\t0\t9\t1\tedit\n", 0},
      {"a sign", head + "HF1W.TIE\t+509\t5\t0\t9\t1\tedit\n", 0},
      {"no position", head + "HF1W.TIE\t0\t5\t0\t9\t1\tedit\n", 0},
      {"past 2^31", head + "HF1W.TIE\t2147483648\t5\t0\t9\t1\tedit\n", 0},
      {"past any file", head + "HF1W.TIE\t2147483000\t5\t0\t9\t1\tedit\n", 0},
      {"a folder in the name", head + "../other/HF1W.TIE\t509\t5\t0\t9\t1\tedit\n", 0},
      {"an absolute name", head + "/etc/HF1W.TIE\t509\t5\t0\t9\t1\tedit\n", 0},
      {"not a mission name", head + "passwd\t509\t5\t0\t9\t1\tedit\n", 0},
      {"a broken escape", "2026-12-23T20:15:02Z\trun1\t/m\\q\tHF1W.TIE\t509\t5\t0\t9\t1\tedit\n",
       0},
      {"a NUL", head + std::string("HF1W.TIE\0\t509\t5\t0\t9\t1\tedit\n", 27), 0},
      {"not a time", "yesterday\trun1\t/m\tHF1W.TIE\t509\t5\t0\t9\t1\tedit\n", 0},
      {"no such date", "9999-99-99T99:99:99Z\trun1\t/m\tHF1W.TIE\t509\t5\t0\t9\t1\n", 0},
      {"no 31st of April", "2026-04-31T10:00:00Z\trun1\t/m\tHF1W.TIE\t509\t5\t0\t9\t1\n", 0},
      {"no 29th of February", "2026-02-29T10:00:00Z\trun1\t/m\tHF1W.TIE\t509\t5\t0\t9\t1\n", 0},
      {"a leap day", "2028-02-29T23:59:59Z\trun1\t/m\tHF1W.TIE\t509\t5\t0\t9\t1\n", 1},
      {"hour 24", "2026-01-01T24:00:00Z\trun1\t/m\tHF1W.TIE\t509\t5\t0\t9\t1\n", 0},
      {"month 0", "2026-00-10T10:00:00Z\trun1\t/m\tHF1W.TIE\t509\t5\t0\t9\t1\n", 0},
      {"an unknown kind", head + "HF1W.TIE\t509\t5\t0\t9\t1\tpatch\n", 0},
      {"an undo of no run", head + "HF1W.TIE\t509\t5\t0\t9\t1\tundo\n", 0},
      {"ended by CR LF", head + "HF1W.TIE\t509\t5\t0\t9\t1\tredo:run0\r\n", 1},
      {"of the older format", head + "hf1w.tie\t509\t5\t0\t9\t1\n", 1},
      {"today's, without its end mark", today + "close\n", 0},
      {"today's, an unknown line", today + "shut\t;\n", 0},
      {"today's, a step 0", "hw2\t2026-12-23T20:15:02Z\t0\t/m\tclose\t;\n", 0},
      {"today's, an undo of nothing", today + "open\tundo\t-\t;\n", 0},
      {"today's, an edit of a step", today + "open\tedit\t2\t;\n", 0},
      {"today's, a mission name", today + "file\tpasswd\t509\t5\t0\t9\t1\t;\n", 0},
      {"today's, a close", today + "close\t;\n", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const RecordReading reading = read_record(good + c.text + good);
    EXPECT_EQ(reading.lines.size(), 6 + c.read);
    EXPECT_EQ(reading.skipped, 1 - c.read);
  }
  // A torn last line, without its line end, is skipped too.
  const RecordReading torn = read_record(good + good.substr(0, good.size() - 3));
  EXPECT_EQ(torn.lines.size(), 5u);
  EXPECT_EQ(torn.skipped, 1u);
  // Lines of the older formats read as file lines of their run's step; without a kind, edits.
  const std::vector<RecordedChange> older = parse_record(head + "HF1W.TIE\t509\t5\t0\t9\t1\n");
  ASSERT_EQ(older.size(), 1u);
  EXPECT_EQ(older[0].kind, RunKind::edit);
  EXPECT_EQ(older[0].run, "run-run1");
}

// A line torn off by a full disk is ended before the next line is appended, so the next run's
// change is never glued onto it and lost.
TEST(ChangeRecord, ATornLastLineIsEndedBeforeTheNextChange) {
  MissionFolder folder(false);
  const fs::path path = folder.path() / "changes.tsv";
  const std::string good = edit_step(1);
  std::ofstream(path, std::ios::binary) << good << good.substr(0, 30);
  ChangeRecord record(files, path.string(), "/games/tie/MISSION");
  record.note("HF2W.TIE", 509, {5, 0}, {9, 1});
  record.end_batch();
  const RecordReading reading = read_record(read_text(path));
  EXPECT_EQ(reading.skipped, 1u);
  const std::vector<RecordedChange> changes = parse_record(read_text(path));
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[1].file, "HF2W.TIE");
  EXPECT_EQ(changes[1].run, "2");
}

// The trim keeps the newest steps whole, and an undo or a redo only with the step it names,
// however old that is.
TEST(ChangeRecord, TrimmingKeepsStepsWholeAndUndosWithTheirSteps) {
  const std::string t = "2026-12-23T20:15:02Z";
  const auto step = [&](std::size_t number, RunKind kind = RunKind::edit,
                        std::vector<std::string> of = {}) {
    return step_text(t, number, folder_name, kind, {{"HF1W.TIE", {7, 0}, {9, 1}}}, std::move(of));
  };
  const std::string s1 = step(1), s2 = step(2), s3 = step(3);
  const std::string undo1 = step(4, RunKind::undo, {"1"});
  const std::string s5 = step(5);
  const std::string text = s1 + s2 + s3 + undo1 + s5;
  const std::size_t bytes = s1.size();
  EXPECT_EQ(newest_steps(text, 1, 100 * bytes), s5);
  // The undo comes with step 1, which it names, and counts as two steps.
  EXPECT_EQ(newest_steps(text, 2, 100 * bytes), s5);
  EXPECT_EQ(newest_steps(text, 3, 100 * bytes), s1 + undo1 + s5);
  EXPECT_EQ(newest_steps(text, 4, 100 * bytes), s1 + s3 + undo1 + s5);
  EXPECT_EQ(newest_steps(text, 10, 3 * bytes), s1 + undo1 + s5);
  // Bounded in bytes too, but the newest step is always kept.
  EXPECT_EQ(newest_steps(text, 10, 1), s5);
  EXPECT_EQ(newest_steps(text, 10, 100 * bytes), text);
  // An undo whose step is gone already is not kept; the runs of the older format go whole.
  EXPECT_EQ(newest_steps(undo1 + s5, 10, 100 * bytes), s5);
  const std::string runs = older_line(older("a", "HF1W.TIE")) + older_line(older("b", "HF1W.TIE")) +
                           older_line(older("a", "HF2W.TIE"));
  EXPECT_EQ(newest_steps(runs, 1, 100 * bytes),
            older_line(older("a", "HF1W.TIE")) + older_line(older("a", "HF2W.TIE")));
}

// The newest step's number and folder are read from the record's end; a record of the older
// format numbers its runs first.
TEST(ChangeRecord, TheNewestStepIsReadFromTheEnd) {
  const std::string runs = older_line(older("a", "HF1W.TIE")) + older_line(older("b", "HF1W.TIE"));
  EXPECT_EQ(newest_step_number(runs), std::nullopt);
  EXPECT_EQ(older_run_count(runs + older_line(older("a", "HF2W.TIE"))), 2u);
  const std::string text = runs + edit_step(3) + "torn\tline";
  EXPECT_EQ(newest_step_number(text), 3u);
  EXPECT_EQ(newest_step_folder(text), folder_name);
  EXPECT_EQ(newest_step_folder(runs), folder_name);
  EXPECT_EQ(newest_step_folder("a note\n"), std::nullopt);
}

TEST(ChangeRecord, KeepsItsLinesInAPrivateFileItMakes) {
  MissionFolder folder(false);
  const fs::path path = folder.path() / "state" / "hangarwright" / "changes.tsv";
  ChangeRecord record(files, path.string(), "/games/tie/MISSION");
  EXPECT_FALSE(fs::exists(path.parent_path()));  // nothing before the first change
  record.note("HF1W.TIE", 509, {5, 0}, {9, 1});
  record.note("HF2W.TIE", 509, {5, 0}, {9, 1});
  record.end_batch();
  struct stat info {};
  ASSERT_EQ(::stat(path.parent_path().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  // One step: its opening, its two files, its end.
  const std::vector<RecordLine> lines = read_record(read_text(path)).lines;
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].type, LineType::open);
  EXPECT_EQ(lines[2].file, "HF2W.TIE");
  EXPECT_EQ(lines[3].type, LineType::close);
  for (const RecordLine& line : lines) EXPECT_EQ(line.step, "1");
}

// A record just past the length that has it trimmed, of many short runs; its text.
std::string write_overlong_record(const fs::path& path) {
  std::string old;
  for (int run = 0; old.size() <= ChangeRecord::trim_above_bytes; ++run) {
    old += older_line(older("old" + std::to_string(run), "HF1W.TIE"));
  }
  std::ofstream(path, std::ios::binary) << old;
  return old;
}

TEST(ChangeRecord, ARecordGrownTooLongIsCutToItsNewestRunsWhenOpened) {
  MissionFolder folder(false);
  const fs::path path = folder.path() / "changes.tsv";
  const std::string old = write_overlong_record(path);
  ChangeRecord record(files, path.string(), "/games/tie/MISSION");
  record.note("HF1W.TIE", 509, {5, 0}, {9, 1});
  record.end_batch();
  EXPECT_EQ(names_in(folder.path()), std::vector<std::string>{"changes.tsv"})
      << "the trim leaves nothing behind";
  const std::string text = read_text(path);
  EXPECT_LE(text.size(), ChangeRecord::trim_above_bytes / 2 + 200);
  const std::vector<RecordedChange> lines = parse_record(text);
  ASSERT_FALSE(lines.empty());
  EXPECT_LE(lines.size(), ChangeRecord::kept_steps + 1);
  // The new step follows the numbers of the older runs kept; the newest of them is kept.
  EXPECT_EQ(lines.back().run, std::to_string(ChangeRecord::kept_steps + 1));
  EXPECT_TRUE(old.ends_with(older_line(older(lines[lines.size() - 2].run.substr(4), "HF1W.TIE"))));
}

// The trim writes a file of this process's own, made afresh: an entry already at that name (a
// link planted to another file) is never written through; the trim waits for a later run and the
// change is recorded all the same.
TEST(ChangeRecord, TheTrimNeverWritesThroughAnEntryAtItsName) {
  MissionFolder folder(false);
  const fs::path path = folder.path() / "changes.tsv";
  const std::string old = write_overlong_record(path);
  const fs::path victim = folder.path() / "victim";
  std::ofstream(victim, std::ios::binary) << "keep";
  fs::create_symlink(victim, path.string() + ".new-" + std::to_string(::getpid()));

  ChangeRecord record(files, path.string(), "/games/tie/MISSION");
  record.note("HF1W.TIE", 509, {5, 0}, {9, 1});
  record.end_batch();
  EXPECT_EQ(read_text(victim), "keep");
  const std::string text = read_text(path);
  EXPECT_TRUE(text.starts_with(old));
  EXPECT_EQ(parse_record(text).back().file, "HF1W.TIE");
  EXPECT_EQ(read_record(text).lines.back().type, LineType::close);
}

TEST(ChangeRecord, WithoutAFileItRecordsNothing) {
  ChangeRecord none;
  EXPECT_FALSE(none.keeps());
  none.note("HF1W.TIE", 509, {5, 0}, {9, 1});
  none.end_batch();
  ChangeRecord homeless(files, std::nullopt, "/m");  // no home to keep it in
  try {
    homeless.note("HF1W.TIE", 509, {5, 0}, {9, 1});
    ADD_FAILURE() << "a change without a place for its record was let through";
  } catch (const MissionFileError& error) {
    EXPECT_EQ(error.kind(), FailedFile::record);
    EXPECT_TRUE(std::string(error.what()).starts_with("no folder for the change record: "))
        << error.what();
  }
}

}  // namespace
}  // namespace hw::test
