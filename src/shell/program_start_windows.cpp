#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include "missions/wide_text_windows.hpp"
#include "shell/console_windows.hpp"
#include "shell/program_start.hpp"

namespace hw {

ProgramStart::ProgramStart(int argc, char** argv) {
  // The C runtime's argv is in the ANSI code page, which cannot hold every folder name: the
  // command line as the system keeps it, in UTF-16, can.
  int count = 0;
  if (wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count); wide != nullptr) {
    for (int i = 1; i < count; ++i) arguments_.push_back(platform::narrow(wide[i]));
    LocalFree(wide);
  } else if (argc > 1) {
    arguments_.assign(argv + 1, argv + argc);
  }

  const windows_console::Hold hold;
  windows_console::install_control_handler();
  // Messages and screens are UTF-8; the console shows them so while the program runs.
  if (const UINT found = GetConsoleOutputCP(); found != 0 && found != CP_UTF8) {
    windows_console::took_output_code_page(found);
    SetConsoleOutputCP(CP_UTF8);
  }
}

ProgramStart::~ProgramStart() {
  const windows_console::Hold hold;
  windows_console::give_code_page_back();
}

}  // namespace hw
