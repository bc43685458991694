// The console window's title while the menus run, recorded with what it was so that every way
// out gives that back.
#include <windows.h>

#include "terminal/console_windows.hpp"
#include "terminal/terminal_windows.hpp"
#include "text/terminal_text.hpp"
#include "text/wide_text_windows.hpp"

namespace hw {

void WindowsTerminal::show_title(std::string_view title) {
  if (!output_is_console_ || restored_) return;
  const windows_console::Hold hold;
  windows_console::Change found{.kind = windows_console::Change::Kind::title};
  // A title longer than the room kept is given back cut short; an empty one is told as 0 too.
  SetLastError(ERROR_SUCCESS);
  if (GetConsoleTitleW(found.title.data(), static_cast<DWORD>(found.title.size())) == 0 &&
      GetLastError() != ERROR_SUCCESS) {
    return;
  }
  found.title.back() = L'\0';
  if (windows_console::record(found)) {
    SetConsoleTitleW(text::widen(text::printable(title, text::Backslash::kept)).c_str());
  }
}

}  // namespace hw
