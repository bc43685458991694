// The built program in a pseudo-terminal, read back as a terminal shows it: colours, keys that
// must do nothing, type-ahead, and the terminal given back on every way out.
#include <signal.h>
#include <termios.h>

#include <filesystem>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "support/mission_folder.hpp"
#include "support/pty_program.hpp"

namespace hw::test {
namespace {

constexpr int black = 0;
// Palette indices as a terminal reports the colours the program sends.
constexpr int grey = 7;
constexpr int dark_grey = 8;
constexpr int light_red = 9;
constexpr int yellow = 11;
constexpr int light_magenta = 13;
constexpr int white = 15;

// The row whose text is exactly `text`, or 0.
int find_row(const VtermScreen& screen, const std::string& text) {
  for (int row = 1; row <= VtermScreen::rows; ++row) {
    if (screen.row_text(row) == text) return row;
  }
  return 0;
}

// Every written character of the row has this colour and blink, on black.
void expect_row_look(const VtermScreen& screen, int row, int fg, bool blink) {
  SCOPED_TRACE("row " + std::to_string(row) + ": " + screen.row_text(row));
  ASSERT_GT(row, 0);
  for (int column = 1; column <= VtermScreen::columns; ++column) {
    const Cell cell = screen.cell(row, column);
    if (cell.text == " ") continue;
    EXPECT_EQ(cell.fg, fg) << "column " << column;
    EXPECT_EQ(cell.bg, black) << "column " << column;
    EXPECT_EQ(cell.blink, blink) << "column " << column;
  }
}

void expect_settings(const termios& expected, const termios& actual) {
  EXPECT_EQ(settings_difference(expected, actual), "");
}

// The keyboard as the program wants it: single keys without echo, signals and output
// processing kept, everything else as it was found.
termios single_key_mode(termios found) {
  found.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | IEXTEN);
  found.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL);
  found.c_cc[VMIN] = 1;
  found.c_cc[VTIME] = 0;
  return found;
}

// What a terminal is left with: plain colours, nothing blinking, the cursor showing.
void expect_terminal_plain(const VtermScreen& screen) {
  const Cell pen = screen.pen();
  EXPECT_EQ(pen.fg, -1);
  EXPECT_EQ(pen.bg, -1);
  EXPECT_FALSE(pen.blink);
  EXPECT_TRUE(screen.cursor_visible());
}

TEST(ProgramInTerminal, MainMenuInItsColoursOnBlack) {
  MissionFolder folder;
  PtyProgram program(folder.path());
  program.wait_idle();
  const VtermScreen& screen = program.screen();

  EXPECT_EQ(screen.text(),
            "TIE Fighter - Hangarwright\n"
            "             Version 1.0\n"
            "\n"
            "          By Arvendale\n"
            "\n"
            "\n"
            "Main Menu:\n"
            "-----------\n"
            "1) Edit Ships\n"
            "2) Randomize Ships\n"
            "E) Exit\n"
            "\n"
            "Enter Selection:\n");
  const struct {
    int row;
    int fg;
  } looks[] = {{1, light_red}, {2, light_red}, {4, grey},           {7, yellow}, {8, yellow},
               {9, white},     {10, white},    {11, light_magenta}, {13, yellow}};
  for (const auto& look : looks) expect_row_look(screen, look.row, look.fg, false);

  // The whole screen was cleared in black, not in the terminal's own background.
  for (int row = 1; row <= VtermScreen::rows; ++row) {
    for (int column = 1; column <= VtermScreen::columns; ++column) {
      ASSERT_EQ(screen.cell(row, column).bg, black) << "row " << row << " column " << column;
    }
  }
  EXPECT_EQ(screen.cursor_row(), 13);
  EXPECT_EQ(screen.cursor_column(), 17);
  EXPECT_TRUE(screen.cursor_visible());
}

TEST(ProgramInTerminal, WarningBlinksAndTheQuestionBelowItDoesNot) {
  MissionFolder folder;
  PtyProgram program(folder.path());
  program.wait_idle();
  for (const char* key : {"1", "3", "2", "4", "Y"}) program.press(key);
  const VtermScreen& screen = program.screen();

  expect_row_look(screen,
                  find_row(screen, "*WARNING* You are about to write changes to B3M2BM.TIE"),
                  light_red, true);
  expect_row_look(screen,
                  find_row(screen, "New Ship type will be a TIE Advanced with a tractor beam!"),
                  light_red, true);
  const int question = find_row(screen, "Proceed with change (Y/N):");
  expect_row_look(screen, question, yellow, false);
  EXPECT_EQ(screen.cursor_row(), question + 1);
  EXPECT_EQ(screen.cursor_column(), 1);
}

TEST(ProgramInTerminal, CursorAndFunctionKeysDoNothing) {
  MissionFolder folder;
  PtyProgram program(folder.path());
  program.wait_idle();
  program.press("1");
  ASSERT_EQ(program.screen().row_text(1), "Edit Ships Menu:");
  const std::string screen_before = program.screen().text();

  // Keys whose bytes hold letters or digits the Edit Ships menu accepts ("A", "E", "1", "5")
  // or that end in a lone Escape.
  const struct {
    const char* name;
    const char* bytes;
  } keys[] = {
      {"Up", "\x1b[A"},
      {"Up in cursor-key mode", "\x1bOA"},
      {"F5", "\x1b[15~"},
      {"F5 on the Linux console", "\x1b[[E"},
      {"Home", "\x1b[H"},
      {"Home as VT220", "\x1b[1~"},
      {"Home in cursor-key mode", "\x1bOH"},
      {"keypad 5", "\x1b[E"},
      {"keypad 5 in cursor-key mode", "\x1bOE"},
      {"Alt+e", "\x1b\x65"},
      {"Escape", "\x1b"},
      {"Enter", "\r"},
  };
  for (const auto& key : keys) {
    SCOPED_TRACE(key.name);
    const std::size_t written = program.output().size();
    program.press(key.bytes);
    EXPECT_EQ(program.output().size(), written) << "the program wrote something";
    EXPECT_EQ(program.screen().text(), screen_before);
  }
  program.press("E");
  EXPECT_EQ(program.screen().row_text(7), "Main Menu:");
}

TEST(ProgramInTerminal, KeysTypedAheadAreTakenBySuccessiveScreens) {
  MissionFolder folder;
  PtyProgram program(folder.path());
  // Sent at once, most likely before the program has even taken the keyboard: none may be lost.
  program.send("132");
  program.wait_idle();
  EXPECT_EQ(program.screen().row_text(1), "Edit Battle 3 , Mission 2 Menu:");

  program.press("EE1");
  EXPECT_EQ(program.screen().row_text(1), "Edit Battle 1 Menu:");
}

TEST(ProgramInTerminal, ExitSignsOffAndGivesTheTerminalBack) {
  MissionFolder folder;
  PtyProgram program(folder.path());
  program.wait_idle();
  program.send("E");
  EXPECT_EQ(program.wait_exit(), exited(0));

  const VtermScreen& screen = program.screen();
  EXPECT_EQ(screen.row_text(1), " If you find this program useful");
  const std::string sign_off = screen.row_text(23);
  EXPECT_TRUE(sign_off == "Brannock was here!" || sign_off == "duck" ||
              sign_off == "Version 1.0 - September 1994")
      << sign_off;
  expect_row_look(screen, 23, dark_grey, false);
  // The sign-off line is printed with the cursor hidden; the shell gets it back.
  const std::string& output = program.output();
  const std::size_t hidden = output.rfind("\x1b[?25l");
  ASSERT_NE(hidden, std::string::npos);
  EXPECT_LT(hidden, output.find(sign_off));
  expect_terminal_plain(screen);
  expect_settings(PtyProgram::starting_settings(), program.settings());
}

TEST(ProgramInTerminal, SignalsWhileWaitingEndTheProgramByThatSignal) {
  const struct {
    const char* name;
    const char* key;  // sent through the terminal, or else:
    int sig;          // sent with kill()
  } cases[] = {
      {"Ctrl-C", "\x03", SIGINT},        {"Ctrl-\\", "\x1c", SIGQUIT},
      {"SIGTERM", nullptr, SIGTERM},     {"SIGHUP", nullptr, SIGHUP},
      {"SIGPIPE", nullptr, SIGPIPE},     {"SIGUSR1", nullptr, SIGUSR1},
      {"SIGUSR2", nullptr, SIGUSR2},     {"SIGALRM", nullptr, SIGALRM},
      {"SIGVTALRM", nullptr, SIGVTALRM}, {"SIGPROF", nullptr, SIGPROF},
      {"SIGXCPU", nullptr, SIGXCPU},     {"SIGXFSZ", nullptr, SIGXFSZ},
      {"SIGSYS", nullptr, SIGSYS},       {"SIGTRAP", nullptr, SIGTRAP},
      {"SIGABRT", nullptr, SIGABRT},     {"SIGBUS", nullptr, SIGBUS},
      {"SIGFPE", nullptr, SIGFPE},       {"SIGILL", nullptr, SIGILL},
      {"SIGSEGV", nullptr, SIGSEGV},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MissionFolder folder;
    PtyProgram program(folder.path());
    program.wait_idle();
    program.press("1");  // waiting on a menu drawn in colour
    if (c.key != nullptr) {
      program.send(c.key);
    } else {
      program.signal(c.sig);
    }
    EXPECT_EQ(program.wait_exit(), killed_by(c.sig));
    expect_settings(PtyProgram::starting_settings(), program.settings());
    expect_terminal_plain(program.screen());
    EXPECT_EQ(program.screen().row_text(1), "Edit Ships Menu:") << "the screen stays";
  }
}

TEST(ProgramInTerminal, HangUpEndsTheProgram) {
  {
    SCOPED_TRACE("terminal closed");
    MissionFolder folder;
    PtyProgram program(folder.path());
    program.wait_idle();
    program.close_input();
    EXPECT_EQ(program.wait_exit(), killed_by(SIGHUP));
  }
  {
    // Not the session leader and ignoring SIGHUP: only the reads tell that the terminal is gone.
    SCOPED_TRACE("terminal closed under nohup");
    MissionFolder folder;
    PtyProgram program(folder.path(), {.ignore_hangup = true, .job_control = true});
    program.wait_idle();
    program.close_input();
    EXPECT_EQ(program.wait_exit(), exited(1));
  }
}

TEST(ProgramInTerminal, EndOfPipedInputEndsWithAMessage) {
  MissionFolder folder;
  PtyProgram program(folder.path(), {.keys_through_pipe = true});
  // The key that came before the end is still taken.
  program.send("1");
  program.close_input();
  EXPECT_EQ(program.wait_exit(), exited(1));

  const VtermScreen& screen = program.screen();
  EXPECT_EQ(screen.row_text(1), "Edit Ships Menu:");
  EXPECT_NE(find_row(screen, "hangarwright: end of input"), 0) << screen.text();
  // Input that is not a terminal is read as it comes: no terminal mode was touched.
  expect_settings(PtyProgram::starting_settings(), program.settings());
}

TEST(ProgramInTerminal, FatalFileErrorEndsWithAMessageNamingTheFile) {
  MissionFolder folder;
  std::filesystem::remove(folder.path() / "B1M1FM.TIE");
  std::filesystem::create_directory(folder.path() / "B1M1FM.TIE");
  PtyProgram program(folder.path());
  program.wait_idle();
  program.send("111");
  EXPECT_EQ(program.wait_exit(), exited(1));

  const VtermScreen& screen = program.screen();
  int message = 0;
  for (int row = 1; row <= VtermScreen::rows; ++row) {
    if (screen.row_text(row).rfind("hangarwright: B1M1FM.TIE: ", 0) == 0) message = row;
  }
  EXPECT_NE(message, 0) << screen.text();
  EXPECT_EQ(screen.row_text(1), "Edit Battle 1 , Mission 1 Menu:");
  expect_terminal_plain(screen);
  expect_settings(PtyProgram::starting_settings(), program.settings());
}

TEST(ProgramInTerminal, CtrlZGivesTheTerminalBackUntilContinued) {
  MissionFolder folder;
  PtyProgram program(folder.path(), {.job_control = true});
  program.wait_idle();
  program.press("1");
  const std::string menu = program.screen().text();

  program.send("\x1a");  // Ctrl-Z
  program.wait_stopped();
  expect_settings(PtyProgram::starting_settings(), program.settings());
  expect_terminal_plain(program.screen());

  // Meanwhile the shell writes over the screen and changes a setting; the program takes its
  // mode again from what it finds then, and gives exactly that back at the end.
  program.screen().feed("\x1b[0m\x1b[2J\x1b[H[1]+  Stopped    hangarwright\r\n$ fg\r\n");
  termios changed = PtyProgram::starting_settings();
  changed.c_cc[VERASE] = 0x7f;
  program.change_settings(changed);

  program.signal(SIGCONT);
  program.wait_idle();
  expect_settings(single_key_mode(changed), program.settings());
  EXPECT_EQ(program.screen().text(), menu) << "repainted";
  expect_row_look(program.screen(), 1, yellow, false);
  program.press("e");
  EXPECT_EQ(program.screen().row_text(7), "Main Menu:");

  program.send("E");
  EXPECT_EQ(program.wait_exit(), exited(0));
  expect_settings(changed, program.settings());
}

// A stop that runs no handler: the shell puts its own settings back meanwhile, and the program
// takes its mode again when continued.
TEST(ProgramInTerminal, SigstopThenSigcontTakesTheModeAgain) {
  MissionFolder folder;
  PtyProgram program(folder.path(), {.job_control = true});
  program.wait_idle();
  program.press("1");
  const std::string menu = program.screen().text();

  program.signal(SIGSTOP);
  program.wait_stopped();
  program.change_settings(PtyProgram::starting_settings());
  program.screen().feed("\x1b[0m\x1b[2J\x1b[H$ fg\r\n");
  program.signal(SIGCONT);
  program.wait_idle();
  expect_settings(single_key_mode(PtyProgram::starting_settings()), program.settings());
  EXPECT_EQ(program.screen().text(), menu) << "repainted";

  program.press("e");
  program.send("E");
  EXPECT_EQ(program.wait_exit(), exited(0));
  expect_settings(PtyProgram::starting_settings(), program.settings());
}

// Started straight from a session leader, the program's process group is orphaned and the kernel
// drops the stop: the program takes its mode up again at once and carries on.
TEST(ProgramInTerminal, CtrlZWithoutJobControlCarriesOn) {
  MissionFolder folder;
  PtyProgram program(folder.path());
  program.wait_idle();
  program.signal(SIGTSTP);
  program.wait_idle();
  expect_settings(single_key_mode(PtyProgram::starting_settings()), program.settings());
  EXPECT_EQ(program.screen().row_text(7), "Main Menu:");
  program.press("1");
  EXPECT_EQ(program.screen().row_text(1), "Edit Ships Menu:");
}

TEST(ProgramInTerminal, AResizedTerminalGetsTheScreenDrawnAgain) {
  MissionFolder folder;
  PtyProgram program(folder.path());
  program.wait_idle();
  const std::size_t before_menu = program.output().size();
  program.press("1");
  const std::string menu = program.screen().text();
  const std::string menu_bytes = program.output().substr(before_menu);

  const struct { unsigned short rows, columns; } sizes[] = {{30, 100}, {25, 80}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(std::to_string(size.rows) + " rows, " + std::to_string(size.columns) + " columns");
    // Whatever the terminal made of the old screen, only what the program draws now shows.
    program.screen().feed("\x1b[0m\x1b[2J\x1b[H");
    const std::size_t before = program.output().size();
    program.resize(size.rows, size.columns);
    program.wait_idle();
    EXPECT_EQ(program.output().substr(before), menu_bytes) << "drawn as it was, once";
    EXPECT_EQ(program.screen().text(), menu);
    expect_row_look(program.screen(), 1, yellow, false);
    expect_settings(single_key_mode(PtyProgram::starting_settings()), program.settings());
  }
  program.press("e");
  EXPECT_EQ(program.screen().row_text(7), "Main Menu:");
}

TEST(ProgramInTerminal, WaitingTakesNoProcessorTime) {
  MissionFolder folder;
  PtyProgram program(folder.path());
  program.wait_idle();
  program.press("1");
  const PtyProgram::Usage before = program.usage();
  std::this_thread::sleep_for(std::chrono::seconds(1));  // the span measured, not a wait for it
  const PtyProgram::Usage after = program.usage();
  EXPECT_EQ(after.cpu_ticks, before.cpu_ticks);
  EXPECT_EQ(after.voluntary_switches, before.voluntary_switches) << "woke up while waiting";
  EXPECT_EQ(after.state, 'S');
}

}  // namespace
}  // namespace hw::test
