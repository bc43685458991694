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

namespace hw::test {
namespace {

PlatformFileSystem files;

namespace fs = std::filesystem;

RecordedChange change(std::string run, std::string file) {
  return {"2026-12-23T20:15:02Z",
          std::move(run),
          "/games/tie/MISSION",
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
  RecordedChange odd = change("run1", "b2m2bw.tie");
  odd.folder = "/home/p\tq/new\nline\\x/Übungsmissionen";
  odd.before = {255, 254};
  odd.kind = RunKind::undo;
  odd.of_run = "run0";
  const std::string text = record_line(change("run1", "B2M2BW.TIE")) + record_line(odd);
  EXPECT_EQ(record_line(change("run1", "B2M2BW.TIE")),
            "2026-12-23T20:15:02Z\trun1\t/games/tie/MISSION\tB2M2BW.TIE\t1677\t7\t0\t9\t1\tedit\n");
  EXPECT_EQ(parse_record(text), (std::vector<RecordedChange>{change("run1", "B2M2BW.TIE"), odd}));
}

// Only whole, well-formed lines are read; every other line is counted as skipped, and the lines
// after it still read.
TEST(ChangeRecord, LinesThatAreNotWholeRecordsAreSkippedAndCounted) {
  const std::string good = record_line(change("run1", "HF1W.TIE"));
  const std::string head = "2026-12-23T20:15:02Z\trun1\t/m\t";
  const struct {
    const char* label;
    std::string text;
    std::size_t read;  // lines read of `text` (the good line around it reads too)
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
      {"an unknown kind", head + "HF1W.TIE\t509\t5\t0\t9\t1\tpatch\n", 0},
      {"an undo of no run", head + "HF1W.TIE\t509\t5\t0\t9\t1\tundo\n", 0},
      {"a torn line, ended", good.substr(0, good.size() - 7) + "\n", 0},
      {"ended by CR LF", head + "HF1W.TIE\t509\t5\t0\t9\t1\tredo:run0\r\n", 1},
      {"of the older format", head + "hf1w.tie\t509\t5\t0\t9\t1\n", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const RecordReading reading = read_record(good + c.text + good);
    EXPECT_EQ(reading.changes.size(), 2 + c.read);
    EXPECT_EQ(reading.skipped, 1 - c.read);
  }
  // A torn last line, without its line end, is skipped too.
  const RecordReading torn = read_record(good + good.substr(0, good.size() - 3));
  EXPECT_EQ(torn.changes, std::vector<RecordedChange>{change("run1", "HF1W.TIE")});
  EXPECT_EQ(torn.skipped, 1u);
  // A line of the older format reads as an edit.
  EXPECT_EQ(parse_record(head + "HF1W.TIE\t509\t5\t0\t9\t1\n").at(0).kind, RunKind::edit);
}

// A line torn off by a full disk is ended before the next line is appended, so the next run's
// change is never glued onto it and lost.
TEST(ChangeRecord, ATornLastLineIsEndedBeforeTheNextChange) {
  MissionFolder folder(false);
  const fs::path path = folder.path() / "changes.tsv";
  const std::string good = record_line(change("run0", "HF1W.TIE"));
  std::ofstream(path, std::ios::binary) << good << good.substr(0, 30);
  ChangeRecord record(files, path.string(), "run1", "/games/tie/MISSION");
  record.note("HF2W.TIE", 509, {5, 0}, {9, 1});
  record.end_batch();
  const RecordReading reading = read_record(read_text(path));
  ASSERT_EQ(reading.changes.size(), 2u);
  EXPECT_EQ(reading.changes[1].file, "HF2W.TIE");
  EXPECT_EQ(reading.skipped, 1u);
}

TEST(ChangeRecord, TrimmingKeepsTheNewestRunsWhole) {
  std::string text;
  for (const char* run : {"a", "b", "a", "c", "d"}) text += record_line(change(run, "HF1W.TIE"));
  const std::size_t line = record_line(change("a", "HF1W.TIE")).size();
  // The newest two runs are d and c; a's lines go together, even the newer one.
  EXPECT_EQ(newest_runs(text, 2, 100 * line),
            record_line(change("c", "HF1W.TIE")) + record_line(change("d", "HF1W.TIE")));
  // Bounded in bytes too, but the newest run is always kept.
  EXPECT_EQ(newest_runs(text, 10, line), record_line(change("d", "HF1W.TIE")));
  EXPECT_EQ(newest_runs(text, 10, 3 * line),
            record_line(change("c", "HF1W.TIE")) + record_line(change("d", "HF1W.TIE")));
  EXPECT_EQ(newest_runs(text, 10, 100 * line), text);
}

TEST(ChangeRecord, KeepsItsLinesInAPrivateFileItMakes) {
  MissionFolder folder(false);
  const fs::path path = folder.path() / "state" / "hangarwright" / "changes.tsv";
  ChangeRecord record(files, path.string(), "run1", "/games/tie/MISSION");
  EXPECT_FALSE(fs::exists(path.parent_path()));  // nothing before the first change
  record.note("HF1W.TIE", 509, {5, 0}, {9, 1});
  record.note("HF2W.TIE", 509, {5, 0}, {9, 1});
  record.end_batch();
  struct stat info {};
  ASSERT_EQ(::stat(path.parent_path().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  const std::vector<RecordedChange> lines = parse_record(read_text(path));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1].file, "HF2W.TIE");
  EXPECT_EQ(lines[1].run, "run1");
}

// A record just past the length that has it trimmed, of many short runs; its text.
std::string write_overlong_record(const fs::path& path) {
  std::string old;
  for (int run = 0; old.size() <= ChangeRecord::trim_above_bytes; ++run) {
    old += record_line(change("old" + std::to_string(run), "HF1W.TIE"));
  }
  std::ofstream(path, std::ios::binary) << old;
  return old;
}

TEST(ChangeRecord, ARecordGrownTooLongIsCutToItsNewestRunsWhenOpened) {
  MissionFolder folder(false);
  const fs::path path = folder.path() / "changes.tsv";
  const std::string old = write_overlong_record(path);
  ChangeRecord record(files, path.string(), "new", "/games/tie/MISSION");
  record.note("HF1W.TIE", 509, {5, 0}, {9, 1});
  record.end_batch();
  EXPECT_EQ(names_in(folder.path()), std::vector<std::string>{"changes.tsv"})
      << "the trim leaves nothing behind";
  const std::string text = read_text(path);
  EXPECT_LE(text.size(), ChangeRecord::trim_above_bytes / 2 + 200);
  const std::vector<RecordedChange> lines = parse_record(text);
  ASSERT_FALSE(lines.empty());
  EXPECT_LE(lines.size(), ChangeRecord::kept_runs + 1);
  EXPECT_EQ(lines.back().run, "new");
  EXPECT_TRUE(old.ends_with(record_line(lines[lines.size() - 2])));  // the newest old run kept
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

  ChangeRecord record(files, path.string(), "new", "/games/tie/MISSION");
  record.note("HF1W.TIE", 509, {5, 0}, {9, 1});
  record.end_batch();
  EXPECT_EQ(read_text(victim), "keep");
  const std::string text = read_text(path);
  EXPECT_TRUE(text.starts_with(old));
  EXPECT_EQ(parse_record(text).back().run, "new");
}

TEST(ChangeRecord, WithoutAFileItRecordsNothing) {
  ChangeRecord none;
  EXPECT_FALSE(none.keeps());
  none.note("HF1W.TIE", 509, {5, 0}, {9, 1});
  none.end_batch();
  ChangeRecord homeless(files, std::nullopt, "run1", "/m");  // no home to keep it in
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
