// A wait for another copy of the program that holds the record, while the menus are up: a line on
// the screen while it lasts, then the screen as it was.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

#include "shell/confirm_and_write.hpp"
#include "support/mission_folder.hpp"
#include "support/scripted_terminal.hpp"

namespace hw::test {
namespace {

// The scripted terminal, telling another thread once the waiting line has been written.
class WatchedTerminal final : public Terminal {
 public:
  void write(std::string_view bytes) override {
    inner.write(bytes);
    if (bytes.find("Waiting for another copy") != std::string_view::npos) shown.store(true);
  }
  void start_screen() override { inner.start_screen(); }
  Key wait_key() override { return inner.wait_key(); }
  ScriptedTerminal inner;
  std::atomic<bool> shown = false;
};

TEST(RecordWait, IsALineOnTheScreenThenTheScreenAsItWas) {
  MissionFolder folder(false);
  const std::string path = (folder.path() / "changes.tsv").string();
  std::ofstream(path, std::ios::binary).close();
  ::chmod(path.c_str(), 0600);
  const int holder = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(holder, 0);
  ASSERT_EQ(::flock(holder, LOCK_EX), 0);  // another copy, in the middle of its change

  WatchedTerminal terminal;
  Console console(terminal);
  console.set_colour(colour::yellow);
  console.print_line("Proceed with change (Y/N):");
  const std::string before = terminal.inner.screen.text();
  PlatformFileSystem files;
  ChangeRecord record(files, path, folder.path().string());
  show_waits_on(console, record);

  std::string during;
  std::thread other_copy([&] {
    while (!terminal.shown.load()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    during = terminal.inner.screen.row_text(2);
    ::flock(holder, LOCK_UN);  // it finishes
  });
  record.begin_batch();
  other_copy.join();
  record.end_batch();
  ::close(holder);

  EXPECT_EQ(during.substr(0, 68),
            "Waiting for another copy of the program to finish... (Ctrl-C stops)");
  EXPECT_EQ(terminal.inner.screen.text(), before);
  EXPECT_EQ(console.colour(), colour::yellow);
  EXPECT_FALSE(console.mid_line());
}

}  // namespace
}  // namespace hw::test
