// The built program meeting a file it cannot write: status 1, one message naming the file, the
// action and the reason after the terminal has been given back, and the files as the in-process
// tests expect them. Also a signal while the program waits at a confirmation.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <cstdlib>
#include <set>

#include "support/file_faults.hpp"
#include "support/pty_program.hpp"
#include "support/run_program.hpp"
#include "support/writing_scopes.hpp"
#include "terminal/ansi.hpp"

namespace hw::test {
namespace {

// The folder after the program stopped at the file at `failing`: the files before it written,
// every other byte as `before`. The program draws its own random numbers, so for a random scope
// a file before the failing one need only hold a craft and a beam the program writes.
void expect_files(const MissionFolder& folder, const WritingScope& row,
                  std::map<std::string, Bytes> expected) {
  const std::set<std::uint8_t> crafts{tie_fighter,  tie_interceptor, tie_bomber,
                                      tie_advanced, tie_defender,    assault_gunboat};
  const auto after = folder.snapshot();
  for (std::size_t i = 0; i < middle_index(row); ++i) {
    const std::string& name = row.files[i];
    if (row.written != NewBytes::random) {
      apply_new_bytes(expected.at(name), row, i);
      continue;
    }
    const std::uint8_t craft = after.at(name).at(craft_offset(name));
    const std::uint8_t beam = after.at(name).at(craft_offset(name) + 4);
    EXPECT_TRUE(crafts.contains(craft) && beam <= 1)
        << name << ": " << int{craft} << ", " << int{beam};
    expected.at(name).at(craft_offset(name)) = craft;
    expected.at(name).at(craft_offset(name) + 4) = beam;
  }
  EXPECT_EQ(snapshot_differences(after, expected), "");
}

const Scope representative_scopes[] = {Scope::campaign_mission, Scope::all_battles, Scope::beam_set,
                                       Scope::random_all_chamber};

// The message, and after a batch's the files it changed before stopping (all of them plural here:
// the failing file is in the middle of at least four).
std::string stop_messages(const WritingScope& row, const std::string& message) {
  std::string err = "hangarwright: " + message + "\n";
  if (row.files.size() > 1) {
    err += "hangarwright: the batch stopped there: " + std::to_string(middle_index(row)) +
           " of its " + std::to_string(row.files.size()) +
           " files were changed before it; 'hangarwright --undo' takes them back\n";
  }
  return err;
}

void expect_program_stops(const MissionFolder& folder, const WritingScope& row,
                          const std::string& message) {
  const auto before = folder.snapshot();
  const auto entries = folder_entries(folder);
  const ProgramResult result = run_hangarwright_with_keys(row.keys + " ");
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, stop_messages(row, message));
  // Standard output is no terminal, so giving it back is the sequence that ends the output.
  EXPECT_TRUE(result.out.ends_with(ansi::restore));
  EXPECT_EQ(result.out.find("Changes Written!"), std::string::npos);
  expect_files(folder, row, before);
  EXPECT_EQ(folder_entries(folder), entries);
}

TEST(ProgramFault, EachFaultEndsTheProgramWithStatus1AndItsMessage) {
  for (Scope scope : representative_scopes) {
    const WritingScope& row = writing_scope(scope);
    for (Fault fault : real_faults) {
      const std::string& name = row.files[middle_index(row)];
      SCOPED_TRACE(std::string(row.name) + ", " + fault_name(fault));
      MissionFolder folder;
      mark_old_bytes(folder, row);
      apply_fault(folder, fault, name);
      expect_program_stops(folder, row, fault_message(fault, row, name));
      EXPECT_EQ(failing_entry_problem(folder, fault, name), "");
    }
  }
}

TEST(ProgramFault, AFileWithoutWritePermissionEndsTheProgram) {
  for (Scope scope : representative_scopes) {
    const WritingScope& row = writing_scope(scope);
    const std::string& name = row.files[middle_index(row)];
    SCOPED_TRACE(row.name);
    MissionFolder folder;
    mark_old_bytes(folder, row);
    const ReadOnlyFile read_only(folder, name);
    if (!read_only.reason) GTEST_SKIP() << read_only.why_not;
    expect_program_stops(folder, row, name + ": cannot open for writing: " + *read_only.reason);
  }
}

// In a real terminal: its settings given back exactly, plain colours and a visible cursor, and
// then the message.
void expect_terminal_given_back(const MissionFolder& folder, const WritingScope& row,
                                const std::string& message) {
  const auto before = folder.snapshot();
  PtyProgram program(folder.path());
  program.wait_idle();
  program.send(row.keys + " ");
  EXPECT_EQ(program.wait_exit(), exited(1));
  EXPECT_EQ(settings_difference(PtyProgram::starting_settings(), program.settings()), "");
  const Cell pen = program.screen().pen();
  EXPECT_TRUE(pen.fg == -1 && pen.bg == -1 && !pen.blink);
  EXPECT_TRUE(program.screen().cursor_visible());
  const std::string& output = program.output();
  const std::size_t restored = output.rfind(ansi::restore);
  const std::size_t said = output.find("hangarwright: " + message + "\r\n");
  EXPECT_NE(said, std::string::npos) << program.screen().text();
  EXPECT_TRUE(restored != std::string::npos && restored < said);
  expect_files(folder, row, before);
}

// Each kind of fault on a scope of its own.
TEST(ProgramFault, InATerminalTheTerminalIsGivenBackBeforeTheMessage) {
  const struct {
    Scope scope;
    Fault fault;
  } cases[] = {
      {Scope::all_battles, Fault::missing},
      {Scope::beam_mission, Fault::short_file},
      {Scope::chamber_set, Fault::directory},
      {Scope::random_battle, Fault::full_device},
  };
  for (const auto& c : cases) {
    const WritingScope& row = writing_scope(c.scope);
    const std::string& name = row.files[middle_index(row)];
    SCOPED_TRACE(std::string(row.name) + ", " + fault_name(c.fault));
    MissionFolder folder;
    mark_old_bytes(folder, row);
    apply_fault(folder, c.fault, name);
    expect_terminal_given_back(folder, row, fault_message(c.fault, row, name));
  }
}

// The campaign mission screen reads the file, which works, and then fails to write it.
TEST(ProgramFault, InATerminalAFileWithoutWritePermission) {
  const WritingScope& row = writing_scope(Scope::campaign_mission);
  const std::string& name = row.files.front();
  MissionFolder folder;
  mark_old_bytes(folder, row);
  const ReadOnlyFile read_only(folder, name);
  if (!read_only.reason) GTEST_SKIP() << read_only.why_not;
  expect_terminal_given_back(folder, row, name + ": cannot open for writing: " + *read_only.reason);
}

// A signal while the program waits for the answer to "Proceed with change": the program ends by
// it, the terminal is given back and no file has been touched.
TEST(ProgramFault, ASignalAtTheConfirmationWritesNothing) {
  const struct {
    Scope scope;
    const char* key;  // sent through the terminal, or else:
    int sig;          // sent with kill()
  } cases[] = {
      {Scope::beam_all_chamber, "\x03", SIGINT},
      {Scope::random_all_battles, nullptr, SIGTERM},
  };
  for (const auto& c : cases) {
    const WritingScope& row = writing_scope(c.scope);
    SCOPED_TRACE(row.name);
    MissionFolder folder;
    const auto before = folder.snapshot();
    PtyProgram program(folder.path());
    program.wait_idle();
    program.press(row.keys.substr(0, row.keys.size() - 1));  // all but the "Y" that confirms
    ASSERT_NE(program.screen().text().find("Proceed with change (Y/N):"), std::string::npos);
    if (c.key != nullptr) {
      program.send(c.key);
    } else {
      program.signal(c.sig);
    }
    EXPECT_EQ(program.wait_exit(), killed_by(c.sig));
    EXPECT_EQ(settings_difference(PtyProgram::starting_settings(), program.settings()), "");
    EXPECT_TRUE(program.screen().cursor_visible());
    EXPECT_EQ(snapshot_differences(folder.snapshot(), before), "");
  }
}

}  // namespace
}  // namespace hw::test

namespace hw::test {
namespace {

// Started in the wrong folder, the program says where it should have been started, before it
// shows anything.
TEST(ProgramFault, NoMissionInTheFolderSaysWhereToRunIt) {
  MissionFolder empty(false);
  // The tests' home holds no install: the program says where it looked, the home as "~".
  const std::string home = "~";
  const ProgramResult r = run_hangarwright_with_keys("1A6YY ");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "hangarwright: none of the game's mission files is in " + empty.path().string() +
                       ": run it in the game's mission folder, or name that folder with -C"
                       "; no install of the game was found in " +
                       home + "/.local/share/Steam, " + home + "/.steam/steam, " + home +
                       "/.steam/root, " + home +
                       "/.var/app/com.valvesoftware.Steam/.local/share/Steam, " + home +
                       "/snap/steam/common/.local/share/Steam, " + home + "/GOG Games, " + home +
                       "/.wine, " + home + "/Games/Heroic, the GOG games Heroic lists, " + home +
                       "/Games, " + home + "/.local/share/bottles/bottles, " + home +
                       "/.var/app/com.usebottles.bottles/data/bottles/bottles and the Proton "
                       "prefixes of the Steam libraries (see --find)\n");
}

// A file named like a mission that is not one is never written, through the menus either.
TEST(ProgramFault, AForeignFileInPlaceOfAMissionIsLeftAlone) {
  MissionFolder folder;
  const std::string text = "not a mission, though named like one\n" + std::string(3000, '.');
  folder.write("B1M1FM.TIE", Bytes(text.begin(), text.end()));
  const auto before = folder.snapshot();
  const ProgramResult r = run_hangarwright_with_keys("1A6YY ");
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(
      r.err.starts_with("hangarwright: B1M1FM.TIE: cannot write: not this game's format "
                        "(it does not start with FF FF)\n"))
      << r.err;
  EXPECT_EQ(folder.snapshot(), before);
}

}  // namespace
}  // namespace hw::test
