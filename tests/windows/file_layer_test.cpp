// The file layer as Windows runs it: what the system refuses, in its own words, and what names,
// attributes, sharing and the change record's folder mean there.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "missions/change_record.hpp"
#include "missions/file_system.hpp"
#include "missions/mission_file.hpp"
#include "missions/mission_writes_windows.hpp"
#include "support/mission_folder.hpp"
#include "support/record_text.hpp"
#include "text/wide_text_windows.hpp"

namespace hw::test {
namespace {

namespace fs = std::filesystem;

PlatformFileSystem files;
ChangeRecord unrecorded;  // the record is tested on its own below

constexpr std::size_t file_size = 3000;
constexpr const char* name = "B1M1FM.TIE";
constexpr int position = 509;

std::string reason(DWORD error) {
  return text::system_reason(error);
}

// The file held open by another program that shares `sharing` (none by default), as long as
// the returned holder lives.
std::shared_ptr<void> held_without_sharing(const char* file, DWORD sharing = 0) {
  const HANDLE handle = CreateFileW(text::widen(file).c_str(), GENERIC_READ, sharing, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot hold the file open");
  return {handle, [](HANDLE h) { CloseHandle(h); }};
}

void make_read_only(const char* file) {
  ASSERT_TRUE(SetFileAttributesW(text::widen(file).c_str(), FILE_ATTRIBUTE_READONLY));
}

// Whether the system refuses to open a read-only file for writing: Windows does, Wine run by
// root does not (it keeps the attribute as file modes, which do not bind root).
bool read_only_binds(const char* file) {
  const HANDLE handle = CreateFileW(text::widen(file).c_str(), GENERIC_WRITE, 0, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return true;
  CloseHandle(handle);
  return false;
}

struct Refusal {
  const char* label;
  // Makes the fault; what it returns is kept until the write has been tried.
  std::function<std::shared_ptr<void>(const MissionFolder&)> prepare;
  std::string message;
};

// Whatever refuses a write, the system or the checks, the message names the file and the reason
// and the folder is left exactly as it was: nothing created, changed or lengthened.
TEST(WindowsFiles, ARefusedWriteNamesTheReasonAndLeavesTheFolderAsItWas) {
  const std::vector<Refusal> refusals = {
      {"missing",
       [](const MissionFolder&) {
         fs::remove(name);
         return nullptr;
       },
       std::string(name) + ": cannot open for writing: " + reason(ERROR_FILE_NOT_FOUND)},
      {"a folder of that name",
       [](const MissionFolder&) {
         fs::remove(name);
         fs::create_directory(name);
         return nullptr;
       },
       std::string(name) + ": cannot write: not a regular file"},
      {"held by a program that shares nothing",
       [](const MissionFolder&) { return held_without_sharing(name); },
       std::string(name) + ": cannot open for writing: " + reason(ERROR_SHARING_VIOLATION)},
      {"too short",
       [](const MissionFolder& f) {
         f.write(name, patterned_bytes(512));
         return nullptr;
       },
       std::string(name) + ": cannot write: too short: 512 bytes, needs at least 525"},
      {"a text file of that name",
       [](const MissionFolder& f) {
         const std::string text(file_size, 'x');
         f.write(name, Bytes(text.begin(), text.end()));
         return nullptr;
       },
       std::string(name) + ": cannot write: not this game's format (it does not start with FF FF)"},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.label);
    MissionFolder folder(false);
    folder.write(name, patterned_bytes(file_size));
    std::shared_ptr<void> holder = r.prepare(folder);
    std::string message;
    try {
      write_ship_setting(files, name, position, 9, 1, unrecorded);
    } catch (const MissionFileError& error) {
      message = error.what();
    }
    holder.reset();
    EXPECT_EQ(message, r.message);
    std::map<std::string, Bytes> expected;
    if (fs::is_regular_file(name)) expected[name] = folder.read(name);
    EXPECT_EQ(folder.snapshot(), expected);
  }
}

// The read-only attribute refuses the write in the system's words; the file stays as it was.
TEST(WindowsFiles, TheReadOnlyAttributeRefusesTheWrite) {
  MissionFolder folder(false);
  folder.write(name, patterned_bytes(file_size));
  make_read_only(name);
  if (!read_only_binds(name)) GTEST_SKIP() << "this system lets the user write read-only files";
  std::string message;
  try {
    write_ship_setting(files, name, position, 9, 1, unrecorded);
  } catch (const MissionFileError& error) {
    message = error.what();
  }
  EXPECT_EQ(message,
            std::string(name) + ": cannot open for writing: " + reason(ERROR_ACCESS_DENIED));
  EXPECT_EQ(folder.read(name), patterned_bytes(file_size));
}

// Names ignore case: the catalogue's name writes a file spelt in lower case, in place, exactly
// its two bytes, and the folder lists it under its own spelling once.
TEST(WindowsFiles, TheCataloguesNameWritesAFileSpeltInAnotherCase) {
  MissionFolder folder(false);
  const Bytes before = patterned_bytes(file_size);
  folder.write("b1m1fm.tie", before);
  write_ship_setting(files, name, position, 9, 1, unrecorded);
  Bytes expected = before;
  expected[position - 1] = 9;
  expected[position + 3] = 1;
  EXPECT_EQ(folder.snapshot(), (std::map<std::string, Bytes>{{"b1m1fm.tie", expected}}));
  EXPECT_EQ(files.folder_names(), std::vector<std::string>{"b1m1fm.tie"});
  EXPECT_EQ(read_ship_setting(files, name, position), (ShipSetting{9, 1}));
}

// The list says why a sound file cannot be changed: the read-only attribute in plain words, a
// program holding it in the system's.
TEST(WindowsFiles, TheListSaysWhyASoundFileCannotBeChanged) {
  const struct {
    const char* label;
    std::function<std::shared_ptr<void>()> prepare;
    std::string not_writable;
  } cases[] = {
      {"writable", [] { return std::shared_ptr<void>(); }, ""},
      {"the read-only attribute",
       [] {
         make_read_only(name);
         return std::shared_ptr<void>();
       },
       "it has the read-only attribute"},
      {"held by a program that shares reading only",
       [] { return held_without_sharing(name, FILE_SHARE_READ); }, reason(ERROR_SHARING_VIOLATION)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    MissionFolder folder(false);
    folder.write(name, patterned_bytes(file_size));
    const std::shared_ptr<void> holder = c.prepare();
    const MissionInspection look = inspect_mission(files, name, position);
    EXPECT_EQ(look.problem, MissionProblem::none);
    EXPECT_EQ(look.not_writable, c.not_writable);
  }
}

// The record lives in %LOCALAPPDATA%\hangarwright (the tests point LOCALAPPDATA at a folder of
// their own), made on the first change; lines of two runs follow each other whole, and a trim
// replaces the file while another run still has it open for appending.
TEST(WindowsFiles, TheRecordLivesInLocalAppDataAndTakesEveryRunsLines) {
  const char* home = std::getenv("LOCALAPPDATA");
  ASSERT_NE(home, nullptr);
  const std::string folder_path = std::string(home) + "\\hangarwright";
  ASSERT_EQ(record_file_path(), folder_path + "\\changes.tsv");
  fs::remove_all(folder_path);

  MissionFolder folder;
  const std::string here = files.current_folder().value();
  ChangeRecord first(files, record_file_path(), here);
  ChangeRecord second(files, record_file_path(), here);
  // One batch at a time: each holds the record's lock until it ends.
  write_ship_setting(files, name, position, 9, 1, first);
  first.end_batch();
  write_ship_setting(files, name, position, 5, 0, second);
  second.end_batch();

  const Result<std::string> read = files.read_whole_file(*record_file_path());
  ASSERT_TRUE(read.ok());
  const std::string& text = read.value();
  const std::vector<RecordedChange> changes = parse_record(text);
  ASSERT_EQ(changes.size(), 2u) << text;
  EXPECT_EQ(changes[0].run, "1");  // each batch a step of its own
  EXPECT_EQ(changes[0].folder, here);
  EXPECT_EQ(changes[0].after, (ShipSetting{9, 1}));
  EXPECT_EQ(changes[1].run, "2");
  EXPECT_EQ(changes[1].before, (ShipSetting{9, 1}));
  EXPECT_EQ(changes[1].after, (ShipSetting{5, 0}));
  EXPECT_EQ(text.find('\r'), std::string::npos) << "the record's lines end in a line feed alone";
}

// A record grown past its bound is cut back to its newest runs when a run opens it, which on
// Windows means renaming over a file the run itself has just opened.
TEST(WindowsFiles, AnOverlongRecordIsTrimmedWhenOpened) {
  const std::string path = *record_file_path();
  ASSERT_TRUE(files.make_private_folder(path.substr(0, path.rfind('\\'))).ok());
  MissionFolder folder;
  const std::string here = files.current_folder().value();
  std::string old_runs;
  for (int run = 0; old_runs.size() <= ChangeRecord::trim_above_bytes; ++run) {
    old_runs += older_line({"2026-01-01T00:00:00Z",
                            "old-" + std::to_string(run),
                            here,
                            name,
                            position,
                            {5, 0},
                            {9, 1},
                            RunKind::edit,
                            {}});
  }
  ASSERT_TRUE(files.replace_file(path, old_runs).ok());

  ChangeRecord record(files, path, here);
  write_ship_setting(files, name, position, 9, 1, record);
  record.end_batch();
  const Result<std::string> read = files.read_whole_file(path);
  ASSERT_TRUE(read.ok());
  const std::string& text = read.value();
  EXPECT_LT(text.size(), ChangeRecord::trim_above_bytes);
  const std::vector<RecordedChange> changes = parse_record(text);
  ASSERT_FALSE(changes.empty());
  EXPECT_EQ(changes.back().run, std::to_string(ChangeRecord::kept_steps + 1));
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(path.substr(0, path.rfind('\\')))) {
    names.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(names, std::vector<std::string>{"changes.tsv"}) << "the trim leaves nothing behind";
}

// A folder named outside ASCII is entered, named back in UTF-8 and worked in.
TEST(WindowsFiles, AFolderNamedOutsideAsciiIsWorkedIn) {
  MissionFolder outer(false);
  const std::string utf8_name =
      "\xC3\x9C"
      "bungsmissionen";  // "Übungsmissionen"
  const fs::path inner = outer.path() / fs::path(u8"\u00DCbungsmissionen");
  fs::create_directory(inner);
  {
    std::ofstream out(inner / name, std::ios::binary);
    const Bytes bytes = patterned_bytes(file_size);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }
  ASSERT_TRUE(files.change_folder(utf8_name).ok());
  const std::string here = files.current_folder().value();
  EXPECT_EQ(here.substr(here.size() - utf8_name.size() - 1), "\\" + utf8_name);
  write_ship_setting(files, name, position, 9, 1, unrecorded);
  EXPECT_EQ(read_ship_setting(files, name, position), (ShipSetting{9, 1}));
  ASSERT_TRUE(files.change_folder("..").ok());

  const Status missing = files.change_folder("Nirgendwo");
  ASSERT_FALSE(missing.ok());
  EXPECT_TRUE(missing.refusal().missing);
}

// In a child: holds the mission open for writing while the control handler's wait starts, then
// closes it by close or by letting it go. 0 when the handler waited and then went on.
int handler_waits_for(bool closed_by_close) {
  using Opened = Result<OpenFile, OpenRefusal>;
  std::optional<Opened> opened;
  opened.emplace(files.open_mission(name, OpenFor::writing));
  if (!opened->ok()) return 3;
  // Another file opened for writing and closed before: its lock is given back once.
  if (Opened other = files.open_mission(name, OpenFor::writing);
      !other.ok() || !files.close(other.value()).ok()) {
    return 4;
  }
  std::atomic<bool> started{false};
  std::atomic<bool> stopped{false};
  std::thread handler([&] {
    started = true;
    platform::stop_mission_writes();
    stopped = true;
  });
  while (!started) Sleep(1);
  Sleep(200);
  const bool waited = !stopped;
  if (closed_by_close) {
    (void)files.close(opened->value());
  } else {
    opened.reset();
  }
  handler.join();
  return waited && stopped ? 0 : 1;
}

// The console's control handler runs on a thread of its own: it must wait while a mission file
// is open for writing and go on once it is closed, by close or as the file goes. In a child
// process, as the handler's lock is never given back.
TEST(WindowsFilesDeathTest, TheControlHandlerWaitsForAFileBeingWritten) {
  MissionFolder folder(false);
  folder.write(name, patterned_bytes(file_size));
  for (const bool closed_by_close : {true, false}) {
    SCOPED_TRACE(closed_by_close ? "closed" : "gone");
    EXPECT_EXIT(std::_Exit(handler_waits_for(closed_by_close)), ::testing::ExitedWithCode(0), "");
  }
}

}  // namespace
}  // namespace hw::test
