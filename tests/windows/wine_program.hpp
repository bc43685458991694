// The Windows program running under Wine in a pseudo-terminal of 80x25, read back through
// libvterm as the POSIX program is. Wine's console sits between the program and the terminal, so
// the program's own waits cannot be seen from here: each step waits for what the screen must
// show next, up to a generous deadline (a first start of Wine makes its prefix).
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "support/pty_program.hpp"
#include "support/vterm_screen.hpp"

namespace hw::test {

// The Windows program and its Wine prefix, as the build was configured with; empty when the
// smoke tests were not configured.
std::filesystem::path windows_program();
std::filesystem::path wine_prefix();

// Whose drawing a screen is read from, for comparing the two.
enum class Drawn {
  // The POSIX program's escape sequences, read by the terminal.
  with_sequences,
  // Wine's console, drawing what the Windows program gave it through the console's calls: it
  // sends grey on black as the terminal's default colours, and no blink.
  by_wine_console,
};

// What the screen shows, cell by cell: each cell's character and background, the colour of a
// character that is not blank, and the cursor. Wine's console draws blanks its own way, so
// whether a blank was written or cleared is not told; nor is a blink, which a console does not
// show, nor the difference between the default colours and grey on black.
std::string visible(const VtermScreen& screen, Drawn drawn);

class WineProgram {
 public:
  // Starts the program in `directory` with the arguments, and the terminal settings of the
  // POSIX terminal tests, in the build's Wine prefix or in `prefix`.
  explicit WineProgram(const std::filesystem::path& directory,
                       const std::vector<std::string>& arguments = {},
                       const std::filesystem::path& prefix = {}, unsigned short rows = 25,
                       unsigned short columns = 80);
  ~WineProgram();
  WineProgram(const WineProgram&) = delete;
  WineProgram& operator=(const WineProgram&) = delete;

  void send(std::string_view bytes);
  // Gives the terminal a new size, as a terminal window does when resized (the screen read back
  // stays 80x25).
  void resize(unsigned short rows, unsigned short columns);
  // Reads the output until `done` holds for the screen; throws with the screen at the deadline.
  void wait_until(const std::function<bool(const VtermScreen&)>& done, const std::string& what);
  // Until the screen's text is exactly `text` (rows joined by line feeds).
  void wait_for_screen(const std::string& text);
  // What the screen shows once its text is `text` and, within a short while, its cells are
  // `cells` (as visible() tells them). Wine's console sends a screen in pieces, the cursor last,
  // so the text alone can be there before the rest.
  std::string visible_once_drawn(const std::string& text, const std::string& cells);
  Ending wait_exit();

  // The program's user and system time so far, in clock ticks.
  long cpu_ticks() const;
  // The terminal's settings, readable after the program has ended.
  termios settings() const;
  VtermScreen& screen() { return screen_; }
  const std::string& output() const { return output_; }

  static constexpr std::chrono::seconds deadline{60};

 private:
  bool read_output(std::chrono::milliseconds wait);
  bool reaped();

  int master_ = -1;
  pid_t pid_ = -1;
  bool ended_ = false;
  Ending ending_{};
  VtermScreen screen_;
  std::string output_;
};

}  // namespace hw::test
