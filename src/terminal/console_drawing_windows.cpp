/*
 * Carries out one screen operation at a time through console calls, with draw choosing the call by
 * the operation's kind. Clearing and placing first ask for the buffer's current layout, because
 * the window may have scrolled since the last call.
 */
#include "terminal/console_drawing_windows.hpp"

#include <algorithm>

#include "terminal/console_windows.hpp"
#include "text/wide_text_windows.hpp"

namespace hw::console_drawing {
namespace {

// The window's part of the buffer: rows and columns count from its top left corner, as a
// terminal's do.
bool window_of(HANDLE output, CONSOLE_SCREEN_BUFFER_INFO& info) {
  return GetConsoleScreenBufferInfo(output, &info) != 0;
}

bool clear(HANDLE output) {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!window_of(output, info)) return false;
  const SMALL_RECT& window = info.srWindow;
  // Whole rows of the buffer from the window's top to its bottom, in the colour just set.
  const COORD top{0, window.Top};
  // Top and Bottom are both inside the window, hence the + 1: rows 100 to 124 of an 80-column
  // buffer make 25 * 80 = 2000 cells.
  const auto cells =
      static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(window.Bottom - window.Top + 1);
  DWORD done = 0;
  // The character fill leaves the cells' colours alone, so the attributes need a fill of their
  // own. A failing call skips the rest, which keeps its error for GetLastError.
  return FillConsoleOutputCharacterW(output, L' ', cells, top, &done) &&
         FillConsoleOutputAttribute(output, info.wAttributes, cells, top, &done) &&
         SetConsoleCursorPosition(output, COORD{window.Left, window.Top});
}

bool place(HANDLE output, int row, int column) {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!window_of(output, info)) return false;
  const SMALL_RECT& window = info.srWindow;
  // Row and column count from 1: with the window's top at 100, row 5 is buffer row 104. The upper
  // limit keeps the cursor inside the buffer, outside which the call fails.
  const int x = std::min(window.Left + column - 1, info.dwSize.X - 1);
  const int y = std::min(window.Top + row - 1, info.dwSize.Y - 1);
  return SetConsoleCursorPosition(output, COORD{static_cast<SHORT>(x), static_cast<SHORT>(y)});
}

}  // namespace

bool under_wine() {
  // Wine's ntdll exports this function and Windows's own does not.
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

bool draw(HANDLE output, const ScreenOperation& operation) {
  using Kind = ScreenOperation::Kind;
  switch (operation.kind) {
    case Kind::text:
      return windows_console::write_console(output, text::widen(operation.text));
    case Kind::new_line:
      return windows_console::write_console(output, L"\r\n");
    case Kind::colour:
      return SetConsoleTextAttribute(output, console_attribute(operation.colour)) != 0;
    case Kind::clear:
      return clear(output);
    case Kind::place:
      return place(output, operation.row, operation.column);
    case Kind::show_cursor:
      return true;
  }
  return true;
}

}  // namespace hw::console_drawing
