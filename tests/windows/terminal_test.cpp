// The Windows terminal when its standard handles are pipes, as tests and scripts give them: keys
// are the decoder's, output is the program's bytes exactly, and the end of input ends the keys.
#include "terminal/terminal_windows.hpp"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "terminal/ansi.hpp"
#include "terminal/console_windows.hpp"

namespace hw::test {
namespace {

struct Pipe {
  Pipe() {
    if (!CreatePipe(&read_end, &write_end, nullptr, 1 << 16))
      throw std::runtime_error("CreatePipe");
  }
  ~Pipe() {
    close_write();
    CloseHandle(read_end);
  }
  void close_write() {
    if (write_end != nullptr) CloseHandle(write_end);
    write_end = nullptr;
  }
  void write(std::string_view bytes) const {
    DWORD written = 0;
    WriteFile(write_end, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  }
  std::string read_all() const {
    std::string all;
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(read_end, buffer, sizeof buffer, &got, nullptr) && got > 0)
      all.append(buffer, got);
    return all;
  }
  HANDLE read_end = nullptr;
  HANDLE write_end = nullptr;
};

// The standard handles as a test sets them, and back as they were when it goes.
struct StandardHandles {
  StandardHandles(HANDLE input, HANDLE output)
      : input_(GetStdHandle(STD_INPUT_HANDLE)), output_(GetStdHandle(STD_OUTPUT_HANDLE)) {
    SetStdHandle(STD_INPUT_HANDLE, input);
    SetStdHandle(STD_OUTPUT_HANDLE, output);
  }
  ~StandardHandles() {
    SetStdHandle(STD_INPUT_HANDLE, input_);
    SetStdHandle(STD_OUTPUT_HANDLE, output_);
  }
  HANDLE input_;
  HANDLE output_;
};

TEST(WindowsTerminal, PipesCarryTheSameKeysAndBytesAsOnPosix) {
  Pipe keys;
  Pipe screen;
  const StandardHandles handles(keys.read_end, screen.write_end);
  std::vector<Key> taken;
  {
    WindowsTerminal terminal;
    keys.write("1\x1b[AE");
    keys.write("\x1bx\x1b");
    keys.close_write();
    terminal.write("\x1b[0;97;40m");
    terminal.write("Enter Selection:");
    try {
      for (;;) taken.push_back(terminal.wait_key());
    } catch (const EndOfInput&) {
    }
    EXPECT_THROW(terminal.wait_key(), EndOfInput) << "the input stays ended";
  }
  screen.close_write();
  EXPECT_EQ(taken, (std::vector<Key>{"1", "\x1b[A", "E", "\x1bx", "\x1b"}));
  EXPECT_EQ(screen.read_all(), "\x1b[0;97;40mEnter Selection:\x1b[0m\x1b[?25h");
}

// The console's one list of changes: a terminal gives back what it recorded and leaves what was
// recorded before it; what is given back leaves the list, so nothing is given back twice.
TEST(WindowsConsole, ATerminalGivesBackItsOwnChangesAndLeavesTheEarlierOnes) {
  Pipe keys;
  Pipe screen;
  Pipe earlier;
  keys.close_write();
  const StandardHandles handles(keys.read_end, screen.write_end);
  std::size_t before = 0;
  {
    const windows_console::Hold hold;
    ASSERT_TRUE(windows_console::record(
        {.kind = windows_console::Change::Kind::restoring_sequence, .handle = earlier.write_end}));
    before = windows_console::recorded();
  }
  {
    WindowsTerminal terminal;
    terminal.write("x");
  }
  {
    const windows_console::Hold hold;
    EXPECT_EQ(windows_console::recorded(), before);
    windows_console::give_back(before - 1);
    windows_console::give_back(before - 1);
  }
  screen.close_write();
  earlier.close_write();
  EXPECT_EQ(screen.read_all(), "x" + std::string(ansi::restore));
  EXPECT_EQ(earlier.read_all(), ansi::restore);
}

}  // namespace
}  // namespace hw::test
