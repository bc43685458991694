#include "terminal/console_windows.hpp"

#include "terminal/ansi.hpp"

namespace hw::windows_console {
namespace {

// Plain data, written by the program's thread under the lock and read by the handler under it.
struct Saved {
  Saved() { InitializeCriticalSection(&lock); }
  CRITICAL_SECTION lock{};
  HANDLE input = nullptr;
  HANDLE output = nullptr;
  bool restore_due = false;
  bool input_mode_taken = false;
  DWORD input_mode = 0;
  bool output_mode_taken = false;
  DWORD output_mode = 0;
  HANDLE cursor_output = nullptr;
  bool cursor_taken = false;
  CONSOLE_CURSOR_INFO cursor{};
  bool code_page_taken = false;
  UINT code_page = 0;
  void (*finish_first)() = nullptr;
};

Saved& saved() {
  static Saved instance;
  return instance;
}

// The status of a program that Ctrl-C ended, as Windows's own handler gives it for every one of
// these events.
constexpr UINT control_c_exit = 0xC000013A;

BOOL WINAPI on_control_event(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
      break;
    default:
      return FALSE;
  }
  if (saved().finish_first != nullptr) saved().finish_first();
  EnterCriticalSection(&saved().lock);  // a write to the console is finished too; never left
  give_terminal_back();
  give_code_page_back();
  // Straight out: the program's own thread may be anywhere, holding anything, and there is
  // nothing left for it to do.
  TerminateProcess(GetCurrentProcess(), control_c_exit);
  return TRUE;
}

void write_raw(HANDLE output, std::string_view bytes) {
  DWORD written = 0;
  DWORD mode = 0;
  if (GetConsoleMode(output, &mode)) {
    // The bytes are ASCII: one UTF-16 unit each.
    wchar_t wide[16];
    DWORD n = 0;
    for (char c : bytes) {
      if (n < 16) wide[n++] = static_cast<wchar_t>(c);
    }
    WriteConsoleW(output, wide, n, &written, nullptr);
  } else {
    WriteFile(output, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  }
}

}  // namespace

Hold::Hold() {
  EnterCriticalSection(&saved().lock);
}

Hold::~Hold() {
  LeaveCriticalSection(&saved().lock);
}

void took_output_code_page(UINT found) {
  saved().code_page = found;
  saved().code_page_taken = true;
}

void took_input_mode(HANDLE input, DWORD found) {
  saved().input = input;
  saved().input_mode = found;
  saved().input_mode_taken = true;
}

void took_output(HANDLE output) {
  saved().output = output;
  saved().restore_due = true;
}

void took_output_mode(DWORD found) {
  saved().output_mode = found;
  saved().output_mode_taken = true;
}

void took_cursor(HANDLE output, const CONSOLE_CURSOR_INFO& found) {
  saved().cursor_output = output;
  saved().cursor = found;
  saved().cursor_taken = true;
}

void give_terminal_back() {
  Saved& s = saved();
  if (s.restore_due) {
    write_raw(s.output, ansi::restore);
    s.restore_due = false;
  }
  if (s.output_mode_taken) {
    SetConsoleMode(s.output, s.output_mode);
    s.output_mode_taken = false;
  }
  if (s.cursor_taken) {
    SetConsoleCursorInfo(s.cursor_output, &s.cursor);
    s.cursor_taken = false;
  }
  if (s.input_mode_taken) {
    SetConsoleMode(s.input, s.input_mode);
    s.input_mode_taken = false;
  }
}

void give_code_page_back() {
  Saved& s = saved();
  if (s.code_page_taken) {
    SetConsoleOutputCP(s.code_page);
    s.code_page_taken = false;
  }
}

void install_control_handler(void (*finish_first)()) {
  saved().finish_first = finish_first;  // made now, not first on the handler's thread
  SetConsoleCtrlHandler(on_control_event, TRUE);
}

}  // namespace hw::windows_console
