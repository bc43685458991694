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
          {9, 1}};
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
  const std::string text = record_line(change("run1", "B2M2BW.TIE")) + record_line(odd);
  EXPECT_EQ(record_line(change("run1", "B2M2BW.TIE")),
            "2026-12-23T20:15:02Z\trun1\t/games/tie/MISSION\tB2M2BW.TIE\t1677\t7\t0\t9\t1\n");
  EXPECT_EQ(parse_record(text), (std::vector<RecordedChange>{change("run1", "B2M2BW.TIE"), odd}));
}

// A torn last line, a line edited by hand or another program's text is passed over.
TEST(ChangeRecord, LinesThatAreNotWholeRecordsArePassedOver) {
  const std::string good = record_line(change("run1", "HF1W.TIE"));
  const std::string texts[] = {
      "a note\n",
      "2026-12-23T20:15:02Z\trun1\t/m\tHF1W.TIE\t509\t5\t0\t9\n",        // a column short
      "2026-12-23T20:15:02Z\trun1\t/m\tHF1W.TIE\t509\t5\t0\t9\t256\n",   // not a byte
      "2026-12-23T20:15:02Z\trun1\t/m\tHF1W.TIE\t0\t5\t0\t9\t1\n",       // no position
      "2026-12-23T20:15:02Z\trun1\t/m\\q\tHF1W.TIE\t509\t5\t0\t9\t1\n",  // a broken escape
      good.substr(0, good.size() - 3),                                   // torn, no line end
  };
  for (const std::string& bad : texts) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(parse_record(good + bad), std::vector<RecordedChange>{change("run1", "HF1W.TIE")});
  }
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
