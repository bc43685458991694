// The Windows program itself, run under Wine on a pseudo-terminal and read back as the POSIX
// program is: the same screens in the same colours for the same keys, the same bytes in the
// files, no CPU while a screen waits, and the console given back however it ends.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "sample_missions.hpp"
#include "support/mission_folder.hpp"
#include "support/pty_program.hpp"
#include "support/run_program.hpp"
#include "support/screen_expect.hpp"
#include "support/writing_scopes.hpp"
#include "windows/wine_program.hpp"

namespace hw::test {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> sign_offs = {"Brannock was here!", "duck",
                                            "Version 1.0 - September 1994"};

// The terminal as the program leaves it: plain colours, the cursor shown, its settings as they
// were before it started.
void expect_given_back(WineProgram& program) {
  const std::string& output = program.output();
  EXPECT_NE(output.rfind("\x1b[0m\x1b[?25h"), std::string::npos) << "no restoring sequence";
  EXPECT_EQ(output.find("\x18"), std::string::npos) << "no sequence was cut short";
  const Cell pen = program.screen().pen();
  EXPECT_EQ(pen.fg, -1);
  EXPECT_FALSE(pen.blink);
  EXPECT_TRUE(program.screen().cursor_visible());
  EXPECT_EQ(settings_difference(PtyProgram::starting_settings(), program.settings()), "");
}

// One mission set to a TIE Defender with a tractor beam through the menus, key by key beside
// the POSIX program: every screen the same, cell for cell, and the same two bytes written.
TEST(WindowsSmoke, TheMenusShowAndWriteWhatThePosixProgramDoes) {
  MissionFolder posix_folder;
  MissionFolder wine_folder;
  const std::vector<std::string> keys = {"1", "1", "1", "6", "Y", "Y", " ", "E", "E", "E"};

  std::vector<std::string> posix_dumps;
  std::vector<std::string> posix_texts;
  {
    PtyProgram posix(posix_folder.path());
    posix.wait_idle();
    posix_dumps.push_back(visible(posix.screen(), Drawn::with_sequences));
    posix_texts.push_back(posix.screen().text());
    for (const std::string& key : keys) {
      posix.press(key);
      posix_dumps.push_back(visible(posix.screen(), Drawn::with_sequences));
      posix_texts.push_back(posix.screen().text());
    }
  }

  WineProgram wine(wine_folder.path());
  for (std::size_t step = 0; step < posix_dumps.size(); ++step) {
    SCOPED_TRACE(step == 0 ? std::string("at the start")
                           : "after the key '" + keys[step - 1] + "'");
    if (step > 0) wine.send(keys[step - 1]);
    EXPECT_EQ(wine.visible_once_drawn(posix_texts[step], posix_dumps[step]), posix_dumps[step]);
    if (step == 0) {
      // The main menu on black (which Wine's console sends as the terminal's default
      // background), waiting: the program takes no CPU while it does.
      EXPECT_EQ(wine.screen().cell(1, 1).bg, -1);
      const long before = wine.cpu_ticks();
      std::this_thread::sleep_for(std::chrono::seconds(1));
      EXPECT_EQ(wine.cpu_ticks(), before) << "clock ticks spent waiting for a key";
    }
  }

  const Bytes file = wine_folder.read("B1M1FM.TIE");
  EXPECT_EQ(file[508], 9) << "the craft byte: a TIE Defender";
  EXPECT_EQ(file[512], 1) << "the beam byte: a tractor beam";
  EXPECT_EQ(wine_folder.snapshot(), posix_folder.snapshot());

  // E on the main menu: the exit screen, status 0, the console given back.
  wine.send("E");
  EXPECT_EQ(wine.wait_exit(), exited(0));
  EXPECT_EQ(wine.screen().row_text(1), " If you find this program useful");
  const std::string sign_off = wine.screen().row_text(23);
  EXPECT_NE(std::find(sign_offs.begin(), sign_offs.end(), sign_off), sign_offs.end()) << sign_off;
  EXPECT_EQ(wine.screen().row_fg(23), palette_index(colour::dark_grey));
  expect_given_back(wine);
}

// Ctrl-C, at a menu or while a batch of 36 files is written (it takes Wine some 30 ms): the
// console is given back and the program ends with the status Windows gives a program Ctrl-C
// ended (a POSIX parent sees its low byte), never 0; every file holds both its old bytes or both
// its new ones, and nothing else of it changes.
TEST(WindowsSmoke, CtrlCGivesTheConsoleBackAndEndsWithItsStatus) {
  for (const bool in_batch : {false, true}) {
    SCOPED_TRACE(in_batch ? "while the batch is written" : "at the main menu");
    MissionFolder folder;
    const auto before = folder.snapshot();
    WineProgram wine(folder.path());
    wine.wait_until([](const VtermScreen& s) { return s.row_text(13) == "Enter Selection:"; },
                    "the main menu");
    if (in_batch) {
      wine.send("1A6Y");  // all battles, a TIE Defender with a tractor beam
      wine.wait_until(
          [](const VtermScreen& s) {
            return s.text().find("Proceed with change (Y/N):") != std::string::npos;
          },
          "the question before the batch");
      wine.send("Y");
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    wine.send("\x03");
    EXPECT_EQ(wine.wait_exit(), exited(0xC000013A & 0xFF));
    expect_given_back(wine);

    std::size_t changed = 0;
    for (const auto& [name, bytes] : folder.snapshot()) {
      SCOPED_TRACE(name);
      const Bytes& old = before.at(name);
      if (bytes == old) continue;
      ++changed;
      Bytes expected = old;
      expected[craft_offset(name)] = 9;
      expected[craft_offset(name) + 4] = 1;
      EXPECT_EQ(bytes, expected);
    }
    if (!in_batch) {
      EXPECT_EQ(changed, 0u);
    }
    std::cout << "[ info     ] " << changed << " of 36 files written when Ctrl-C came\n";
  }
}

// Keys from a pipe: the same bytes on standard output as the POSIX program writes, and the end
// of input ends it with its message and status 1.
TEST(WindowsSmoke, KeysFromAPipeGiveTheSameOutputAndEndOfInputEndsIt) {
  MissionFolder folder;
  const std::string prefix = (windows_program().parent_path() / "wineprefix").string();
  const ProgramResult posix = run_hangarwright_with_keys("12E");
  const ProgramResult wine = run_program("/usr/bin/env",
                                         {"WINEDEBUG=-all", "WINEPREFIX=" + prefix, "LANG=C.UTF-8",
                                          "wine", windows_program().string()},
                                         std::chrono::seconds(60), "12E");
  EXPECT_EQ(wine.status, 1);
  EXPECT_EQ(wine.out, posix.out);
  EXPECT_EQ(wine.err,
            "hangarwright: standard output is not a terminal: the screens are written to it\r\n"
            "hangarwright: end of input\r\n");
}

// A folder named outside ASCII, given with -C: found and listed; when it is missing, the message
// names it in its own letters on the console. Wine runs the program alone on its console, as a
// double-click does, so the window waits for a key before it would close.
TEST(WindowsSmoke, AFolderNamedOutsideAsciiIsWorkedIn) {
  MissionFolder outer(false);
  const std::string name =
      "\xC3\x9C"
      "bungsmissionen";  // "Übungsmissionen"
  fs::create_directory(outer.path() / name);
  hw::sample::write_sample_missions(outer.path() / name);
  const std::string prefix = (windows_program().parent_path() / "wineprefix").string();
  const ProgramResult listed =
      run_program("/usr/bin/env",
                  {"WINEDEBUG=-all", "WINEPREFIX=" + prefix, "LANG=C.UTF-8", "wine",
                   windows_program().string(), "-C", name, "--list"},
                  std::chrono::seconds(60));
  EXPECT_EQ(listed.status, 0) << listed.err;
  EXPECT_NE(listed.out.find("B1M1FM.TIE"), std::string::npos) << listed.out;
  EXPECT_NE(listed.out.find("HD4M.TIE"), std::string::npos) << listed.out;

  WineProgram missing(outer.path(), {"-C", name + "-fehlt"});
  const std::string message = "hangarwright: cannot work in '" + name + "-fehlt': ";
  missing.wait_until(
      [&](const VtermScreen& s) {
        return s.row_text(1).rfind(message, 0) == 0 &&
               s.row_text(2) == "Press any key to close this window.";
      },
      "the message and the wait for a key");
  missing.send("x");
  EXPECT_EQ(missing.wait_exit(), exited(2));
}

// A folder named the Windows way, backslashes and all: the message names it as it was written.
TEST(WindowsSmoke, AMissingFolderIsNamedAsItWasWritten) {
  MissionFolder folder(false);
  const std::string prefix = (windows_program().parent_path() / "wineprefix").string();
  const std::string path = "C:\\No Such Game\\TIE Fighter\\MISSION";
  const ProgramResult r = run_program("/usr/bin/env",
                                      {"WINEDEBUG=-all", "WINEPREFIX=" + prefix, "LANG=C.UTF-8",
                                       "wine", windows_program().string(), "-C", path, "--list"},
                                      std::chrono::seconds(60));
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err.rfind("hangarwright: cannot work in '" + path + "': ", 0), 0u) << r.err;
}

// The zip's text files, as the Windows build stages them beside its program: Windows line ends
// (old Notepad shows a file without them as one line) and no line past 79 columns.
TEST(WindowsZip, TextFilesHaveWindowsLineEndsAndFitEightyColumns) {
  const fs::path build = fs::path(HANGARWRIGHT_WINDOWS_EXE).parent_path();
  for (const char* name : {"README-Windows.txt", "LICENSE.txt"}) {
    SCOPED_TRACE(name);
    std::ifstream in(build / name, std::ios::binary);
    ASSERT_TRUE(in) << "not staged";
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_FALSE(text.empty());
    EXPECT_TRUE(text.ends_with("\r\n"));
    std::size_t start = 0;
    for (std::size_t end = text.find('\n'); end != std::string::npos;
         start = end + 1, end = text.find('\n', start)) {
      const std::string line = text.substr(start, end - start);
      ASSERT_TRUE(line.ends_with('\r')) << "a bare line feed after: " << line;
      // Characters, not bytes: the continuation bytes of UTF-8 take no column.
      const auto columns = std::count_if(line.begin(), line.end() - 1, [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
      });
      EXPECT_LT(columns, 80) << line;
    }
  }
}

}  // namespace
}  // namespace hw::test
