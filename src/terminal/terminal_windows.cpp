#include "terminal/terminal_windows.hpp"

#include <windows.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "terminal/ansi.hpp"
#include "terminal/console_drawing_windows.hpp"
#include "terminal/console_windows.hpp"
#include "terminal/screen_operations.hpp"
#include "terminal/screen_place.hpp"
#include "text/wide_text_windows.hpp"

namespace hw {
namespace {

static_assert(console_keys::up == VK_UP && console_keys::f12 == VK_F12 &&
              console_keys::del == VK_DELETE && console_keys::alt == VK_MENU);
static_assert(ansi::hide_cursor.size() == ansi::show_cursor.size());
static_assert(console_keys::left_alt == LEFT_ALT_PRESSED &&
              console_keys::right_ctrl == RIGHT_CTRL_PRESSED &&
              console_keys::shift == SHIFT_PRESSED);

HANDLE as_handle(void* handle) {
  return static_cast<HANDLE>(handle);
}

[[noreturn]] void fail(const char* what, DWORD error) {
  throw std::runtime_error(std::string(what) + ": " + text::system_reason(error));
}

}  // namespace

WindowsTerminal::WindowsTerminal()
    : input_(GetStdHandle(STD_INPUT_HANDLE)), output_(GetStdHandle(STD_OUTPUT_HANDLE)) {
  const windows_console::Hold hold;
  kept_ = windows_console::recorded();
  // Recorded in this order so that they are given back in the reverse: the restoring sequence
  // while the console still reads sequences, then the output's mode and cursor, then the input's.
  take_input();
  take_output();
  too_small_ = window_too_small();
}

bool WindowsTerminal::window_too_small() const {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!output_is_console_ || !GetConsoleScreenBufferInfo(as_handle(output_), &info)) return false;
  const SMALL_RECT& window = info.srWindow;
  return too_small_for_screens(window.Bottom - window.Top + 1, window.Right - window.Left + 1);
}

void WindowsTerminal::take_input() {
  DWORD mode = 0;
  if (!GetConsoleMode(as_handle(input_), &mode)) {
    input_is_pipe_ = GetFileType(as_handle(input_)) == FILE_TYPE_PIPE;
    return;
  }
  input_is_console_ = true;
  // Single keys without echo; Ctrl-C stays the console's, which tells the control handler.
  // Window events tell of a new size; mouse and focus events are not asked for. Keys are read as
  // the console's key events and made into the keys a POSIX terminal sends (console_key_events)
  // from their virtual-key codes; virtual-terminal input would send a cursor or function key as its
  // escape sequence instead, one character event per byte without the key's code, and the letter
  // that ends Up would reach a menu as a key of its own.
  const DWORD dropped =
      ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT | ENABLE_MOUSE_INPUT | ENABLE_VIRTUAL_TERMINAL_INPUT;
  using Kind = windows_console::Change::Kind;
  if (windows_console::record({.kind = Kind::input_mode, .handle = input_, .mode = mode})) {
    SetConsoleMode(as_handle(input_),
                   (mode & ~dropped) | ENABLE_PROCESSED_INPUT | ENABLE_WINDOW_INPUT);
  }
}

void WindowsTerminal::take_output() {
  using Kind = windows_console::Change::Kind;
  DWORD mode = 0;
  if (GetConsoleMode(as_handle(output_), &mode)) {
    output_is_console_ = true;
    CONSOLE_CURSOR_INFO cursor{};
    if (GetConsoleCursorInfo(as_handle(output_), &cursor) &&
        windows_console::record({.kind = Kind::cursor, .handle = output_, .cursor = cursor})) {
      cursor_hidden_ = !cursor.bVisible;
    }
    // Escape sequences as a terminal reads them, and xterm's wrap at the last column: the
    // cursor waits there for the next character instead of jumping to the next line at once.
    // A console before Windows 10 refuses the mode.
    if (!console_drawing::under_wine() &&
        windows_console::record({.kind = Kind::output_mode, .handle = output_, .mode = mode})) {
      console_reads_sequences_ =
          SetConsoleMode(as_handle(output_), mode | ENABLE_PROCESSED_OUTPUT |
                                                 ENABLE_VIRTUAL_TERMINAL_PROCESSING |
                                                 DISABLE_NEWLINE_AUTO_RETURN) != 0;
    }
    if (!console_reads_sequences_) {
      // Its colours are given back through the same call that sets them.
      CONSOLE_SCREEN_BUFFER_INFO info{};
      if (GetConsoleScreenBufferInfo(as_handle(output_), &info)) {
        windows_console::record(
            {.kind = Kind::attributes, .handle = output_, .attributes = info.wAttributes});
      }
      // Wine's console passes sequences on to the terminal it runs in, which keeps the colours
      // it was last sent: that terminal is given back too. Any other such console would show
      // the sequence as text.
      if (!console_drawing::under_wine()) return;
    }
  }
  windows_console::record({.kind = Kind::restoring_sequence, .handle = output_});
}

WindowsTerminal::~WindowsTerminal() {
  restore();
}

void WindowsTerminal::restore() {
  if (restored_) return;
  restored_ = true;
  try {
    flush();
  } catch (const std::runtime_error&) {
    // The console is gone; there is nothing left to show the user.
  }
  const windows_console::Hold hold;
  windows_console::give_back(kept_);
}

void WindowsTerminal::write(std::string_view bytes) {
  pending_output_ += bytes;
  screen_so_far_ += bytes;
}

void WindowsTerminal::set_cursor_hidden(bool hide) {
  if (hide == cursor_hidden_) return;
  CONSOLE_CURSOR_INFO cursor{};
  if (!GetConsoleCursorInfo(as_handle(output_), &cursor)) return;
  cursor.bVisible = hide ? FALSE : TRUE;
  if (SetConsoleCursorInfo(as_handle(output_), &cursor)) cursor_hidden_ = hide;
}

void WindowsTerminal::flush() {
  std::string bytes = std::move(pending_output_);
  pending_output_.clear();
  if (too_small_) {
    bytes = request_shown_ ? std::string() : size_request();
    request_shown_ = true;
  }
  if (bytes.empty()) return;
  const windows_console::Hold hold;
  if (!output_is_console_) {
    if (!windows_console::write_file(as_handle(output_), bytes)) {
      fail("cannot write to the terminal", GetLastError());
    }
  } else if (console_reads_sequences_) {
    write_sequences(bytes);
  } else {
    draw_through_calls(bytes);
  }
}

void WindowsTerminal::write_sequences(std::string_view bytes) {
  // Some consoles show the cursor whatever the sequences say unless told through the cursor
  // call as well: each hide or show is followed by the call, in its place among the bytes.
  std::string_view rest = bytes;
  while (!rest.empty()) {
    const std::size_t hide = rest.find(ansi::hide_cursor);
    const std::size_t show = rest.find(ansi::show_cursor);
    const std::size_t next = std::min(hide, show);
    const std::size_t piece =
        next == std::string_view::npos ? rest.size() : next + ansi::hide_cursor.size();
    if (!windows_console::write_console(as_handle(output_), text::widen(rest.substr(0, piece)))) {
      fail("cannot write to the terminal", GetLastError());
    }
    if (next != std::string_view::npos) set_cursor_hidden(next == hide);
    rest.remove_prefix(piece);
  }
}

void WindowsTerminal::draw_through_calls(std::string_view bytes) {
  for (const ScreenOperation& operation : screen_operations(bytes)) {
    if (operation.kind == ScreenOperation::Kind::show_cursor) {
      set_cursor_hidden(!operation.visible);
    } else if (!console_drawing::draw(as_handle(output_), operation)) {
      fail("cannot write to the terminal", GetLastError());
    }
  }
}

bool WindowsTerminal::fill_from_console() {
  // At the size request the window's size is looked at four times a second as well: Wine's
  // console tells of no new size.
  while (too_small_ && WaitForSingleObject(as_handle(input_), 250) == WAIT_TIMEOUT) {
    if (!window_too_small()) {
      resized_ = true;
      return true;
    }
  }
  // The read itself blocks on the console: no time-out, no CPU.
  INPUT_RECORD records[64];
  DWORD got = 0;
  if (!ReadConsoleInputW(as_handle(input_), records, 64, &got)) return false;
  std::vector<Key> keys;
  for (DWORD i = 0; i < got; ++i) {
    if (records[i].EventType == WINDOW_BUFFER_SIZE_EVENT) resized_ = true;
    if (records[i].EventType != KEY_EVENT) continue;  // focus, mouse, menu
    const KEY_EVENT_RECORD& key = records[i].Event.KeyEvent;
    console_keys_.take(
        ConsoleKeyEvent{key.bKeyDown != 0, key.wRepeatCount, key.wVirtualKeyCode,
                        static_cast<char16_t>(key.uChar.UnicodeChar), key.dwControlKeyState},
        keys);
  }
  for (Key& key : keys) keys_.add(std::move(key));
  return true;
}

// (Wine cannot look into a POSIX pipe it was given: it tells nothing, and the read then tells.)
WindowsTerminal::PipeContents WindowsTerminal::pipe_contents() const {
  DWORD available = 0;
  if (!PeekNamedPipe(as_handle(input_), nullptr, 0, nullptr, &available, nullptr)) {
    return {0, GetLastError() == ERROR_BROKEN_PIPE};
  }
  return {available, false};
}

bool WindowsTerminal::fill_from_bytes() {
  if (input_is_pipe_ && keys_.escape_pending()) {
    // A pipe cannot be waited on with a time-out: look again a few times within the time a lone
    // Escape is given, which only ever follows an Escape.
    const ULONGLONG until = GetTickCount64() + KeyDecoder::escape_timeout.count();
    PipeContents contents = pipe_contents();
    while (contents.bytes == 0 && !contents.writer_gone && GetTickCount64() < until) {
      Sleep(5);
      contents = pipe_contents();
    }
    if (contents.writer_gone) return false;
    if (contents.bytes == 0) {
      keys_.expire();
      return true;
    }
  }
  char buffer[256];
  DWORD got = 0;
  if (!ReadFile(as_handle(input_), buffer, sizeof buffer, &got, nullptr)) {
    const DWORD error = GetLastError();
    if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF || error == ERROR_INVALID_HANDLE) {
      return false;
    }
    fail("cannot read a key", error);
  }
  if (got == 0) return false;  // the end of a file
  keys_.feed({buffer, got});
  return true;
}

bool WindowsTerminal::fill() {
  if (input_ == nullptr || input_ == INVALID_HANDLE_VALUE) return false;  // no input at all
  return input_is_console_ ? fill_from_console() : fill_from_bytes();
}

void WindowsTerminal::draw_again_if_resized() {
  if (!resized_) return;
  resized_ = false;
  const bool was_too_small = too_small_;
  too_small_ = window_too_small();
  if (!too_small_ && !was_too_small) return;  // the console keeps what it shows
  request_shown_ = false;
  pending_output_ = screen_so_far_;
  flush();
}

Key WindowsTerminal::wait_key() {
  for (;;) {
    Key key = wait_any_key();
    if (!too_small_) return key;  // the player cannot see what it would answer
    if (leaves_size_request(key)) {
      // The prompt that follows starts on a line of its own, below the request.
      pending_output_ = std::string(ansi::new_line);
      too_small_ = false;
      try {
        flush();
      } catch (const std::runtime_error&) {
        // The console is gone; the program ends all the same.
      }
      too_small_ = true;  // and nothing more is shown
      throw LeftAtSizeRequest();
    }
  }
}

Key WindowsTerminal::wait_any_key() {
  return keys_.wait(
      [this] {
        flush();
        draw_again_if_resized();
      },
      [this] { return fill(); });
}

}  // namespace hw
