/*
 * Runs Wine as the child of a new pseudo-terminal and keeps the master end, where keys are written
 * and the console's output is read. Each wait tests its condition, then makes a short read that
 * passes output to screen_ and output_, and repeats until success or a time limit. The child's
 * status is collected once, by reaped(), and ended_ then stops both further waiting and the
 * destructor's kill.
 */
#include "windows/wine_program.hpp"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace hw::test {
namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

[[noreturn]] void fail_errno(const std::string& what) {
  throw std::system_error(errno, std::generic_category(), what);
}

}  // namespace

std::string visible(const VtermScreen& screen, Drawn drawn) {
  std::string dump;
  for (int row = 1; row <= VtermScreen::rows; ++row) {
    for (int column = 1; column <= VtermScreen::columns; ++column) {
      Cell c = screen.cell(row, column);
      if (drawn == Drawn::by_wine_console) {
        // Only Wine's -1 defaults become numbers; a -1 drawn by the POSIX program stays and shows
        // up as a difference.
        if (c.bg == -1) c.bg = 0;
        if (c.fg == -1) c.fg = 7;
      }
      // A grey A on black gives "A/0/7 ", a blank on black just "  /0 " without its foreground.
      dump += c.text + "/" + std::to_string(c.bg);
      if (c.text != " ") dump += "/" + std::to_string(c.fg);
      dump += ' ';
    }
    dump += '\n';
  }
  return dump + "cursor " + std::to_string(screen.cursor_row()) + "," +
         std::to_string(screen.cursor_column()) + (screen.cursor_visible() ? " shown" : " hidden");
}

std::filesystem::path windows_program() {
  return HANGARWRIGHT_WINDOWS_EXE;
}

std::filesystem::path wine_prefix() {
  return windows_program().parent_path() / "wineprefix";
}

WineProgram::WineProgram(const std::filesystem::path& directory,
                         const std::vector<std::string>& arguments,
                         const std::filesystem::path& prefix_folder, unsigned short rows,
                         unsigned short columns) {
  termios settings = PtyProgram::starting_settings();
  winsize size{};
  size.ws_row = rows;
  size.ws_col = columns;
  const std::string folder = directory.string();
  const std::string program = windows_program().string();
  const std::string prefix = (prefix_folder.empty() ? wine_prefix() : prefix_folder).string();
  // argv holds pointers into program and arguments, so those strings must live until the exec.
  std::vector<const char*> argv = {"wine", program.c_str()};
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  argv.push_back(nullptr);

  pid_ = forkpty(&master_, nullptr, &settings, &size);
  if (pid_ < 0) fail_errno("forkpty");
  if (pid_ == 0) {
    // Ignored signals and the blocked mask survive an exec, so both are reset; otherwise Wine
    // could inherit a test runner's ignored Ctrl-C.
    for (int sig = 1; sig < NSIG; ++sig) ::signal(sig, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    // _exit leaves the forked copy of the test's exit handlers and stdio buffers alone;
    // wait_exit() then reports 126 here, or 127 when wine cannot be started.
    if (chdir(folder.c_str()) != 0) _exit(126);
    setenv("TERM", "xterm-256color", 1);
    setenv("WINEDEBUG", "-all", 1);
    setenv("WINEPREFIX", prefix.c_str(), 1);
    setenv("LANG", "C.UTF-8", 1);  // the terminal's and the arguments' bytes are UTF-8
    execvp("wine", const_cast<char* const*>(argv.data()));
    _exit(127);
  }
  // Programs started later must not inherit the master, or they would keep this terminal open.
  fcntl(master_, F_SETFD, FD_CLOEXEC);
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
}

WineProgram::~WineProgram() {
  // A reaped pid may already belong to another process, so only an uncollected child is killed.
  // forkpty makes the child a group leader, hence the negative pid; the second kill covers a child
  // not yet that far.
  if (!ended_) {
    ::kill(-pid_, SIGKILL);  // the program and Wine's console process with it
    ::kill(pid_, SIGKILL);
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
  }
  if (master_ >= 0) ::close(master_);
}

void WineProgram::send(std::string_view bytes) {
  if (::write(master_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
    fail_errno("cannot send keys");
  }
}

void WineProgram::resize(unsigned short rows, unsigned short columns) {
  winsize size{};
  size.ws_row = rows;
  size.ws_col = columns;
  if (::ioctl(master_, TIOCSWINSZ, &size) != 0) fail_errno("TIOCSWINSZ");
}

bool WineProgram::read_output(milliseconds wait) {
  return read_terminal_output(master_, wait, screen_, output_);
}

bool WineProgram::reaped() {
  // A second waitpid on a collected child would fail, so the first answer is kept.
  if (ended_) return true;
  int status = 0;
  if (waitpid(pid_, &status, WNOHANG) == pid_) {
    ended_ = true;
    ending_ = WIFSIGNALED(status) ? killed_by(WTERMSIG(status)) : exited(WEXITSTATUS(status));
  }
  return ended_;
}

void WineProgram::wait_until(const std::function<bool(const VtermScreen&)>& done,
                             const std::string& what) {
  const auto until = steady_clock::now() + deadline;
  while (!done(screen_)) {
    // Once the child has ended, output still buffered can satisfy the condition, so giving up
    // early takes an ended child and a read that returns false.
    if (steady_clock::now() > until || (reaped() && !read_output(milliseconds(0)))) {
      throw std::runtime_error("waiting for " + what + ", the screen shows:\n" + screen_.text());
    }
    read_output(milliseconds(20));
  }
}

void WineProgram::wait_for_screen(const std::string& text) {
  wait_until([&text](const VtermScreen& screen) { return screen.text() == text; },
             "the screen:\n" + text);
}

std::string WineProgram::visible_once_drawn(const std::string& text, const std::string& cells) {
  wait_for_screen(text);
  const auto until = steady_clock::now() + std::chrono::seconds(2);
  // Cells that never match are not an error here: after two seconds the last state is returned for
  // the caller to compare.
  while (visible(screen_, Drawn::by_wine_console) != cells && steady_clock::now() < until) {
    read_output(milliseconds(20));
  }
  return visible(screen_, Drawn::by_wine_console);
}

Ending WineProgram::wait_exit() {
  const auto until = steady_clock::now() + deadline;
  while (!reaped()) {
    if (steady_clock::now() > until) throw std::runtime_error("the program did not end");
    // Reading goes on while waiting, since a full terminal buffer could block the child before it
    // exits.
    read_output(milliseconds(20));
  }
  // The rest of what Wine's console wrote: until the terminal has no writer left, or nothing
  // more comes for a while.
  for (std::size_t had = output_.size() + 1; had != output_.size();) {
    // Starting one above the real size forces a first pass; after that a read that adds no bytes
    // ends the loop.
    had = output_.size();
    if (!read_output(milliseconds(200))) break;
  }
  return ending_;
}

long WineProgram::cpu_ticks() const {
  std::ifstream in("/proc/" + std::to_string(pid_) + "/stat");
  std::stringstream content;
  content << in.rdbuf();
  const std::string stat = content.str();
  // The process name may itself hold spaces or parentheses, so fields are counted from the last
  // one. The first after it is field 3, the state, so after[11] and after[12] are fields 14 and
  // 15, user and system time.
  const std::size_t close = stat.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(stat.substr(close + 2));
  std::vector<std::string> after;
  for (std::string field; fields >> field;) after.push_back(field);
  return after.size() > 12 ? std::stol(after[11]) + std::stol(after[12]) : -1;
}

termios WineProgram::settings() const {
  termios now{};
  if (tcgetattr(master_, &now) != 0) fail_errno("tcgetattr");
  return now;
}

}  // namespace hw::test
