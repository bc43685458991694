// The mission file operations on real files: exactly the two bytes change, and every file that
// cannot take them is left as it was, with a message that names it.
#include "missions/mission_file.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/child_process.hpp"
#include "support/mission_folder.hpp"

namespace hw::test {
namespace {

PlatformFileSystem files;
ChangeRecord unrecorded;  // these tests look at the mission files alone

namespace fs = std::filesystem;

constexpr std::size_t file_size = 3000;  // past the furthest beam byte, 2265

// The message a failing operation throws, or "" when it did not throw.
std::string failure_of(const std::function<void()>& operation) {
  try {
    operation();
  } catch (const MissionFileError& error) {
    return error.what();
  }
  return "";
}

// A patterned file of `groups` flight groups in which only the listed ones (from 0) are the
// player's.
Bytes with_players(int groups, std::initializer_list<int> players) {
  Bytes bytes = patterned_bytes(file_size);
  bytes[2] = static_cast<std::uint8_t>(groups);
  for (int g = 0; g < groups; ++g) {
    bytes[static_cast<std::size_t>(0x1CA + g * 0x124 + 0x42)] = 0;
  }
  for (const int g : players) bytes[static_cast<std::size_t>(0x1CA + g * 0x124 + 0x42)] = 2;
  return bytes;
}

std::vector<std::string> names_in(const MissionFolder& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder.path())) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

struct WriteCase {
  const char* label;
  int position;
  std::function<void(const std::string&, int)> operation;
  std::vector<std::pair<std::size_t, std::uint8_t>> changed;  // offset from 0, new value
};

// Every byte of the file is compared: only the listed ones may change, the length stays.
TEST(MissionFile, WritesChangeExactlyTheirBytes) {
  const std::vector<WriteCase> cases = {
      {"TIE Defender with a beam at 509",
       509,
       [](const std::string& name, int at) {
         write_ship_setting(files, name, at, 9, 1, unrecorded);
       },
       {{508, 9}, {512, 1}}},
      {"Assault Gunboat without a beam at 1677",
       1677,
       [](const std::string& name, int at) {
         write_ship_setting(files, name, at, 16, 0, unrecorded);
       },
       {{1676, 16}, {1680, 0}}},
      {"TIE Interceptor with a beam at 2261",
       2261,
       [](const std::string& name, int at) {
         write_ship_setting(files, name, at, 6, 1, unrecorded);
       },
       {{2260, 6}, {2264, 1}}},
      {"the beam only at 509",
       509,
       [](const std::string& name, int at) { write_beam_flag(files, name, at, 1, unrecorded); },
       {{512, 1}}},
      {"the beam only at 2261",
       2261,
       [](const std::string& name, int at) { write_beam_flag(files, name, at, 1, unrecorded); },
       {{2264, 1}}},
      {"the same setting twice",
       1677,
       [](const std::string& name, int at) {
         write_ship_setting(files, name, at, 8, 1, unrecorded);
         write_ship_setting(files, name, at, 8, 1, unrecorded);
       },
       {{1676, 8}, {1680, 1}}},
      {"a second setting over the first",
       509,
       [](const std::string& name, int at) {
         write_ship_setting(files, name, at, 7, 1, unrecorded);
         write_ship_setting(files, name, at, 5, 0, unrecorded);
       },
       {{508, 5}, {512, 0}}},
  };
  for (const WriteCase& c : cases) {
    SCOPED_TRACE(c.label);
    MissionFolder folder(false);
    const Bytes before = patterned_bytes(file_size);
    folder.write("B2M2BW.TIE", before);
    c.operation("B2M2BW.TIE", c.position);
    Bytes expected = before;
    for (const auto& [offset, value] : c.changed) expected[offset] = value;
    EXPECT_EQ(folder.read("B2M2BW.TIE"), expected);
    EXPECT_EQ(names_in(folder), std::vector<std::string>{"B2M2BW.TIE"});
  }
}

// A write needs the file up to the flight group's player-craft byte, 16 after the craft byte;
// one byte shorter is refused. A read needs it only up to the beam byte.
TEST(MissionFile, AWriteNeedsTheFileToHoldItsFlightGroups) {
  MissionFolder folder(false);
  for (const int position : {509, 1677, 2261}) {
    SCOPED_TRACE(position);
    const int groups = (position - 509) / 292 + 1;  // the player's group is the last
    const auto length = static_cast<std::size_t>(0x1CA + groups * 0x124);
    const Bytes before = patterned_bytes(length);
    folder.write("HF1W.TIE", before);
    write_ship_setting(files, "HF1W.TIE", position, 9, 1, unrecorded);
    Bytes expected = before;
    expected[static_cast<std::size_t>(position) - 1] = 9;
    expected[static_cast<std::size_t>(position) + 3] = 1;
    EXPECT_EQ(folder.read("HF1W.TIE"), expected);

    // One byte short of its groups, and its header still names them all.
    Bytes shorter = patterned_bytes(length - 1);
    shorter[2] = static_cast<std::uint8_t>(groups);
    folder.write("HF1W.TIE", shorter);
    EXPECT_EQ(failure_of([&] { write_beam_flag(files, "HF1W.TIE", position, 1, unrecorded); }),
              "HF1W.TIE: cannot write: too short for its " + std::to_string(groups) +
                  " flight groups: " + std::to_string(length - 1) + " bytes, needs at least " +
                  std::to_string(length));
    EXPECT_EQ(folder.read("HF1W.TIE"), shorter);

    // Such a file is still read where the catalogue has the player's craft.
    EXPECT_EQ(read_ship_setting(files, "HF1W.TIE", position).beam,
              shorter[static_cast<std::size_t>(position) + 3]);
  }
}

// Whatever the bytes hold comes back as stored, and reading changes nothing.
TEST(MissionFile, ReadReturnsTheStoredBytesWhateverTheyHold) {
  const std::vector<std::pair<int, ShipSetting>> cases = {
      {509, {3, 2}},  {509, {5, 0}},      {1677, {16, 1}},
      {2261, {0, 0}}, {2261, {255, 254}}, {509, {9, 7}},
  };
  for (const auto& [position, stored] : cases) {
    SCOPED_TRACE(std::to_string(position) + ": " + std::to_string(stored.craft) + "," +
                 std::to_string(stored.beam));
    MissionFolder folder(false);
    Bytes bytes = patterned_bytes(file_size);
    bytes[static_cast<std::size_t>(position) - 1] = stored.craft;
    bytes[static_cast<std::size_t>(position) + 3] = stored.beam;
    folder.write("B3M2BM.TIE", bytes);
    EXPECT_EQ(read_ship_setting(files, "B3M2BM.TIE", position), stored);
    EXPECT_EQ(folder.read("B3M2BM.TIE"), bytes);
  }
}

struct FailureCase {
  const char* label;
  // Puts something in place of B1M1FM.TIE (or nothing).
  std::function<void(const MissionFolder&)> prepare;
  std::string write_message;  // from write_ship_setting and write_beam_flag
  std::string read_message;
};

// A file that cannot take the bytes fails with its name and the reason, nothing is created or
// lengthened, and what was in its place is left as it was.
TEST(MissionFile, FilesThatCannotHoldTheBytesAreLeftAlone) {
  const std::vector<FailureCase> cases = {
      {"missing", [](const MissionFolder&) {},
       "B1M1FM.TIE: cannot open for writing: No such file or directory",
       "B1M1FM.TIE: cannot open for reading: No such file or directory"},
      {"one byte too short",
       [](const MissionFolder& f) { f.write("B1M1FM.TIE", patterned_bytes(512)); },
       "B1M1FM.TIE: cannot write: too short: 512 bytes, needs at least 525",
       "B1M1FM.TIE: cannot read: the file is 512 bytes long, too short to hold byte 513"},
      {"empty", [](const MissionFolder& f) { f.write("B1M1FM.TIE", {}); },
       "B1M1FM.TIE: cannot write: too short: 0 bytes, needs at least 525",
       "B1M1FM.TIE: cannot read: the file is 0 bytes long, too short to hold byte 513"},
      // Files named like a mission but not one the player flies: looking is harmless, writing
      // is not.
      {"a text file of that name",
       [](const MissionFolder& f) {
         const std::string text(3000, 'x');
         f.write("B1M1FM.TIE", Bytes(text.begin(), text.end()));
       },
       "B1M1FM.TIE: cannot write: not this game's format (it does not start with FF FF)", ""},
      {"a mission no group of which the player flies",
       [](const MissionFolder& f) { f.write("B1M1FM.TIE", with_players(8, {})); },
       "B1M1FM.TIE: cannot write: the flight group at byte 509 is not the player's, nor is any "
       "of its 8 groups",
       ""},
      // Which of them is the player's cannot be told: nothing is written.
      {"a mission with two players' groups, neither the catalogue's",
       [](const MissionFolder& f) {
         f.write("B1M1FM.TIE", with_players(8, {1, 6}));
       },
       "B1M1FM.TIE: cannot write: the flight group at byte 509 is not the player's, and several "
       "others are marked as the player's: the 2nd (byte 801) and the 7th (byte 2261)",
       ""},
      {"a header of no flight groups",
       [](const MissionFolder& f) {
         Bytes bytes = with_players(8, {0});
         bytes[2] = 0;
         f.write("B1M1FM.TIE", bytes);
       },
       "B1M1FM.TIE: cannot write: its header names 0 flight groups, and byte 509 is not the "
       "craft byte of one of them",
       ""},
      {"a directory", [](const MissionFolder&) { fs::create_directory("B1M1FM.TIE"); },
       "B1M1FM.TIE: cannot open for writing: Is a directory",
       "B1M1FM.TIE: cannot read: not a regular file"},
      {"a link to /dev/null",
       [](const MissionFolder&) { fs::create_symlink("/dev/null", "B1M1FM.TIE"); },
       "B1M1FM.TIE: cannot write: not a regular file",
       "B1M1FM.TIE: cannot read: not a regular file"},
      {"a link to /dev/zero",
       [](const MissionFolder&) { fs::create_symlink("/dev/zero", "B1M1FM.TIE"); },
       "B1M1FM.TIE: cannot write: not a regular file",
       "B1M1FM.TIE: cannot read: not a regular file"},
      {"a dangling link",
       [](const MissionFolder&) { fs::create_symlink("gone.TIE", "B1M1FM.TIE"); },
       "B1M1FM.TIE: cannot open for writing: No such file or directory",
       "B1M1FM.TIE: cannot open for reading: No such file or directory"},
  };
  const std::vector<std::pair<const char*, std::function<void()>>> operations = {
      {"write_ship_setting",
       [] { write_ship_setting(files, "B1M1FM.TIE", 509, 9, 1, unrecorded); }},
      {"write_beam_flag", [] { write_beam_flag(files, "B1M1FM.TIE", 509, 1, unrecorded); }},
      {"read_ship_setting", [] { (void)read_ship_setting(files, "B1M1FM.TIE", 509); }},
  };
  for (const FailureCase& c : cases) {
    for (const auto& [name, operation] : operations) {
      SCOPED_TRACE(std::string(c.label) + ", " + name);
      MissionFolder folder(false);
      c.prepare(folder);
      const auto before = folder.snapshot();
      const auto names_before = names_in(folder);
      const bool reading = std::string_view(name) == "read_ship_setting";
      EXPECT_EQ(failure_of(operation), reading ? c.read_message : c.write_message);
      EXPECT_EQ(folder.snapshot(), before);
      EXPECT_EQ(names_in(folder), names_before);
    }
  }
}

// Opening a named pipe for reading would wait for a writer; the file layer must not.
TEST(MissionFile, ANamedPipeFailsAtOnce) {
  MissionFolder folder(false);
  ASSERT_EQ(mkfifo("HF1W.TIE", 0644), 0);
  const std::vector<std::pair<std::function<void()>, std::string>> operations = {
      {[] { (void)read_ship_setting(files, "HF1W.TIE", 509); },
       "HF1W.TIE: cannot read: not a regular file"},
      {[] { write_ship_setting(files, "HF1W.TIE", 509, 9, 1, unrecorded); },
       "HF1W.TIE: cannot write: not a regular file"},
      {[] { write_beam_flag(files, "HF1W.TIE", 509, 1, unrecorded); },
       "HF1W.TIE: cannot write: not a regular file"},
  };
  for (const auto& [operation, expected] : operations) {
    SCOPED_TRACE(expected);
    const ChildResult result = run_in_child([&operation](std::string& message) {
      message = failure_of(operation);
      return 0;
    });
    ASSERT_TRUE(result.finished) << "the operation blocked on the pipe";
    EXPECT_EQ(result.message, expected);
  }
  EXPECT_TRUE(fs::is_fifo("HF1W.TIE"));
}

// A read-only file can be read but not written. Root writes through a read-only mark, so under
// root the operations run in a child that has become an ordinary user owning the file.
TEST(MissionFile, AReadOnlyFileIsReadButNotWritten) {
  MissionFolder folder(false);
  const Bytes before = patterned_bytes(file_size);
  folder.write("B2M3IW.TIE", before);
  if (geteuid() == 0) {
    ASSERT_EQ(chmod(folder.path().c_str(), 0755), 0);
    ASSERT_EQ(chown("B2M3IW.TIE", nobody, nobody), 0);
  }
  auto attempt = [](std::string& message) {
    if (!drop_root()) return cannot_drop_root;
    const ShipSetting read = read_ship_setting(files, "B2M3IW.TIE", 2261);
    message = std::to_string(read.craft) + "," + std::to_string(read.beam) + "|" +
              failure_of([] { write_ship_setting(files, "B2M3IW.TIE", 2261, 9, 1, unrecorded); }) +
              "|" + failure_of([] { write_beam_flag(files, "B2M3IW.TIE", 2261, 1, unrecorded); });
    return 0;
  };
  const std::string stored =
      std::to_string(before[2260]) + "," + std::to_string(before[2264]) + "|";

  // The same user may write the file while it is writable: only the mark stops the write below.
  ASSERT_EQ(chmod("B2M3IW.TIE", 0644), 0);
  ChildResult writable = run_in_child(attempt);
  if (writable.exit_code == cannot_drop_root)
    GTEST_SKIP() << "running as root, and the child could not become nobody (65534), so a "
                    "read-only mode would not bind";
  ASSERT_TRUE(writable.finished);
  EXPECT_EQ(writable.message, stored + "|");
  Bytes written = before;
  written[2260] = 9;
  written[2264] = 1;
  EXPECT_EQ(folder.read("B2M3IW.TIE"), written);

  folder.write("B2M3IW.TIE", before);
  ASSERT_EQ(chmod("B2M3IW.TIE", 0444), 0);
  const ChildResult read_only = run_in_child(attempt);
  ASSERT_TRUE(read_only.finished);
  EXPECT_EQ(read_only.message, stored +
                                   "B2M3IW.TIE: cannot open for writing: Permission denied|"
                                   "B2M3IW.TIE: cannot open for writing: Permission denied");
  EXPECT_EQ(folder.read("B2M3IW.TIE"), before);
}

// Mission files copied from other systems are often lower case: such a file is found, read and
// written, and no upper-case file appears beside it.
TEST(MissionFile, ANameDifferingOnlyInCaseIsUsed) {
  for (const std::string stored_as : {"b1m1fm.tie", "B1m1Fm.Tie"}) {
    SCOPED_TRACE(stored_as);
    MissionFolder folder(false);
    Bytes bytes = patterned_bytes(file_size);
    bytes[508] = 7;
    bytes[512] = 0;
    folder.write(stored_as, bytes);
    folder.write("B1M1FM.TIE.bak", patterned_bytes(file_size));
    EXPECT_EQ(read_ship_setting(files, "B1M1FM.TIE", 509), (ShipSetting{7, 0}));
    write_ship_setting(files, "B1M1FM.TIE", 509, 16, 1, unrecorded);
    bytes[508] = 16;
    bytes[512] = 1;
    EXPECT_EQ(folder.read(stored_as), bytes);
    write_beam_flag(files, "B1M1FM.TIE", 509, 0, unrecorded);
    bytes[512] = 0;
    EXPECT_EQ(folder.read(stored_as), bytes);
    EXPECT_EQ(folder.read("B1M1FM.TIE.bak"), patterned_bytes(file_size));
    EXPECT_EQ(names_in(folder), (std::vector<std::string>{"B1M1FM.TIE.bak", stored_as}));
  }
  // The exact name wins over a look-alike.
  MissionFolder folder(false);
  folder.write("HD4M.TIE", patterned_bytes(file_size));
  folder.write("hd4m.tie", patterned_bytes(file_size));
  write_ship_setting(files, "HD4M.TIE", 509, 9, 1, unrecorded);
  EXPECT_EQ(folder.read("hd4m.tie"), patterned_bytes(file_size));
  EXPECT_EQ(read_ship_setting(files, "HD4M.TIE", 509), (ShipSetting{9, 1}));
}

// Signals are held back only while a file is open; afterwards, and after a failure, they are
// let through again.
TEST(MissionFile, SignalsAreHeldOnlyWhileAFileIsOpen) {
  MissionFolder folder(false);
  folder.write("HF1W.TIE", patterned_bytes(file_size));
  sigset_t held, saved;
  sigemptyset(&held);
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP}) sigaddset(&held, sig);
  ASSERT_EQ(pthread_sigmask(SIG_UNBLOCK, &held, &saved), 0);
  struct Case {
    const char* label;
    std::function<void()> operation;
  };
  const std::vector<Case> cases = {
      {"a write", [] { write_ship_setting(files, "HF1W.TIE", 509, 9, 1, unrecorded); }},
      {"a read", [] { (void)read_ship_setting(files, "HF1W.TIE", 509); }},
      {"a failing write",
       [] { (void)failure_of([] { write_beam_flag(files, "HF2W.TIE", 509, 1, unrecorded); }); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    c.operation();
    sigset_t after;
    ASSERT_EQ(pthread_sigmask(SIG_SETMASK, nullptr, &after), 0);
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP}) {
      EXPECT_FALSE(sigismember(&after, sig)) << "signal " << sig << " is still held";
    }
  }
  pthread_sigmask(SIG_SETMASK, &saved, nullptr);
}

}  // namespace
}  // namespace hw::test
