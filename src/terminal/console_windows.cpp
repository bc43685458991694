#include "terminal/console_windows.hpp"

#include <algorithm>
#include <array>

#include "terminal/ansi.hpp"

namespace hw::windows_console {
namespace {

// Each kind of change is made once in a run.
constexpr std::size_t capacity = 8;
static_assert(static_cast<std::size_t>(Change::Kind::title) < capacity);

// Plain data, written by the program's thread under the lock and read by the handler under it.
struct Saved {
  Saved() { InitializeCriticalSection(&lock); }
  CRITICAL_SECTION lock{};
  std::array<Change, capacity> changes{};
  std::size_t count = 0;
  void (*finish_first)() = nullptr;
};

Saved& saved() {
  static Saved instance;
  return instance;
}

// The restoring sequence as a console takes it: ASCII, so one UTF-16 unit for each byte.
constexpr std::array<wchar_t, ansi::restore.size()> widened_restore() {
  std::array<wchar_t, ansi::restore.size()> wide{};
  for (std::size_t i = 0; i < wide.size(); ++i) wide[i] = static_cast<wchar_t>(ansi::restore[i]);
  return wide;
}
constexpr auto wide_restore = widened_restore();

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
  give_back(0);
  // Straight out: the program's own thread may be anywhere, holding anything, and there is
  // nothing left for it to do.
  TerminateProcess(GetCurrentProcess(), control_c_exit);
  return TRUE;
}

void give_back_one(const Change& change) {
  DWORD mode = 0;
  switch (change.kind) {
    case Change::Kind::restoring_sequence:
      if (GetConsoleMode(change.handle, &mode)) {
        write_console(change.handle, {wide_restore.data(), wide_restore.size()});
      } else {
        write_file(change.handle, ansi::restore);
      }
      break;
    case Change::Kind::input_mode:
    case Change::Kind::output_mode:
      SetConsoleMode(change.handle, change.mode);
      break;
    case Change::Kind::attributes:
      SetConsoleTextAttribute(change.handle, change.attributes);
      break;
    case Change::Kind::cursor:
      SetConsoleCursorInfo(change.handle, &change.cursor);
      break;
    case Change::Kind::code_page:
      SetConsoleOutputCP(change.code_page);
      break;
    case Change::Kind::title:
      SetConsoleTitleW(change.title.data());
      break;
  }
}

// Writes all of `units`, at most `piece` of them at once, with `write_some(data, size, &written)`.
template <typename Unit, typename WriteSome>
bool write_all(std::basic_string_view<Unit> units, std::size_t piece, WriteSome write_some) {
  while (!units.empty()) {
    std::size_t size = std::min(units.size(), piece);
    // A character beyond U+FFFF is never cut in two.
    if constexpr (sizeof(Unit) == 2) {
      if (size < units.size() && units[size - 1] >= 0xD800 && units[size - 1] <= 0xDBFF) --size;
    }
    DWORD written = 0;
    if (!write_some(units.data(), static_cast<DWORD>(size), &written) || written == 0) {
      return false;
    }
    units.remove_prefix(written);
  }
  return true;
}

}  // namespace

Hold::Hold() {
  EnterCriticalSection(&saved().lock);
}

Hold::~Hold() {
  LeaveCriticalSection(&saved().lock);
}

bool record(const Change& change) {
  Saved& s = saved();
  if (s.count == capacity) return false;
  s.changes[s.count++] = change;
  return true;
}

std::size_t recorded() {
  return saved().count;
}

void give_back(std::size_t kept) {
  Saved& s = saved();
  while (s.count > kept) give_back_one(s.changes[--s.count]);
}

bool write_console(HANDLE output, std::wstring_view text) {
  // Older consoles refuse very large writes: 8192 units at most at once.
  return write_all(text, 8192, [output](const wchar_t* data, DWORD size, DWORD* written) {
    return WriteConsoleW(output, data, size, written, nullptr) != 0;
  });
}

bool write_file(HANDLE output, std::string_view bytes) {
  return write_all(bytes, std::size_t{1} << 20,
                   [output](const char* data, DWORD size, DWORD* written) {
                     return WriteFile(output, data, size, written, nullptr) != 0;
                   });
}

void install_control_handler(void (*finish_first)()) {
  saved().finish_first = finish_first;  // made now, not first on the handler's thread
  SetConsoleCtrlHandler(on_control_event, TRUE);
}

}  // namespace hw::windows_console
