// What the program changes of the Windows console, kept in one list so it can be given back on
// every way out: by the terminal and the program as they end, and by the console control
// handler, which Windows runs on a thread of its own for Ctrl-C, Ctrl-Break, a closed window,
// logoff and shutdown. Also the one way to write all of some output.
#pragma once

#include <windows.h>

#include <array>
#include <cstddef>
#include <string_view>

namespace hw::windows_console {

// Every change to the console and every write to it happens while this is held, so the handler
// never restores in the middle of one; the handler takes it for good.
class Hold {
 public:
  Hold();
  ~Hold();
  Hold(const Hold&) = delete;
  Hold& operator=(const Hold&) = delete;
};

// One change, with what it found.
struct Change {
  enum class Kind : unsigned char {
    code_page,           // `code_page`: the output code page found
    input_mode,          // `handle`, `mode`: the console input and its mode found
    cursor,              // `handle`, `cursor`: the console output and its cursor found
    output_mode,         // `handle`, `mode`: the console output and its mode found
    restoring_sequence,  // `handle`: output, console or not, that may be sent colours and a
                         // hidden cursor; the restoring sequence is due on it
    attributes,          // `handle`, `attributes`: a console drawn through its calls and the
                         // character attributes found
    title,               // `title`: the console window's title found
  };
  Kind kind = Kind::code_page;
  HANDLE handle = nullptr;
  DWORD mode = 0;
  CONSOLE_CURSOR_INFO cursor{};
  UINT code_page = 0;
  WORD attributes = 0;
  std::array<wchar_t, 1024> title{};  // ends with a 0
};

// Records a change before it is made (under Hold). False when the list is full: the change must
// not be made then.
bool record(const Change& change);
// How many changes are recorded now: the mark to give back down to (under Hold).
std::size_t recorded();
// Gives back, newest first, every change recorded after the first `kept` (under Hold): the
// restoring sequence goes while the console still reads sequences. A change given back leaves
// the list, so none is given back twice.
void give_back(std::size_t kept);

// Writes all of `text` to a console, or all of `bytes` to anything else. False when a write
// fails; GetLastError tells why.
bool write_console(HANDLE output, std::wstring_view text);
bool write_file(HANDLE output, std::string_view bytes);

// The handler: runs `finish_first` (the program's own work that must not be cut off), gives
// everything back and ends the program with the status Windows gives a program ended by Ctrl-C.
void install_control_handler(void (*finish_first)());

}  // namespace hw::windows_console
