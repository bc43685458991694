#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <utility>

#include "missions/mission_writes_windows.hpp"
#include "program/program_start.hpp"
#include "terminal/console_windows.hpp"
#include "text/wide_text_windows.hpp"

namespace hw {

ProgramStart::ProgramStart(int argc, char** argv) {
  // The C runtime's argv is in the ANSI code page, which cannot hold every folder name: the
  // command line as the system keeps it, in UTF-16, can.
  int count = 0;
  if (wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count); wide != nullptr) {
    for (int i = 1; i < count; ++i) arguments_.push_back(text::narrow(wide[i]));
    LocalFree(wide);
  } else if (argc > 1) {
    arguments_.assign(argv + 1, argv + argc);
  }

  // Messages and lists reach a console as the UTF-8 they are: in text mode the C runtime may
  // take them for the ANSI code page, and unbuffered it writes them a byte at a time, which
  // splits a character in two. (A console ends a line at a line feed alone.)
  static char out_buffer[1 << 18];
  static char error_buffer[1 << 14];
  for (auto [stream, handle] : {std::pair{stdout, STD_OUTPUT_HANDLE}, {stderr, STD_ERROR_HANDLE}}) {
    DWORD mode = 0;
    if (GetConsoleMode(GetStdHandle(handle), &mode)) _setmode(_fileno(stream), _O_BINARY);
  }
  std::setvbuf(stdout, out_buffer, _IOFBF, sizeof out_buffer);
  std::setvbuf(stderr, error_buffer, _IOFBF, sizeof error_buffer);

  // The handler takes two locks, always in this order: the file layer's write lock (held by every
  // mission file open for writing, so no mission file is being written) and then the console's
  // (no write to the console is under way). The program's own thread never takes one of them
  // while it holds the other, so the two cannot deadlock.
  const windows_console::Hold hold;
  windows_console::install_control_handler(platform::stop_mission_writes);
  // Messages and screens are UTF-8; the console shows them so while the program runs.
  using Kind = windows_console::Change::Kind;
  const UINT found = GetConsoleOutputCP();
  if (found != 0 && found != CP_UTF8 &&
      windows_console::record({.kind = Kind::code_page, .code_page = found})) {
    SetConsoleOutputCP(CP_UTF8);
  }
}

int ProgramStart::finish(int status) const {
  DWORD processes[2];
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  DWORD mode = 0;
  if (status == 0 || GetConsoleProcessList(processes, 2) != 1 || !GetConsoleMode(input, &mode)) {
    return status;
  }
  std::fputs("Press any key to close this window.\n", stderr);
  std::fflush(stderr);
  // A key typed before the message would close the window unseen: only a new one counts.
  FlushConsoleInputBuffer(input);
  SetConsoleMode(input, (mode & ~static_cast<DWORD>(ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT)) |
                            ENABLE_PROCESSED_INPUT);
  for (;;) {
    INPUT_RECORD record{};
    DWORD got = 0;
    if (!ReadConsoleInputW(input, &record, 1, &got) || got == 0) break;
    const KEY_EVENT_RECORD& key = record.Event.KeyEvent;
    if (record.EventType == KEY_EVENT && key.bKeyDown && key.uChar.UnicodeChar != 0) break;
  }
  SetConsoleMode(input, mode);
  return status;
}

ProgramStart::~ProgramStart() {
  std::fflush(nullptr);  // in UTF-8 while the console still reads it so
  const windows_console::Hold hold;
  windows_console::give_back(0);  // the code page: the terminal gave back its own as it ended
}

}  // namespace hw
