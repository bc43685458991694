// A signal that ends the program in the middle of a batch. A file's two bytes go in one write, so
// wherever the signal comes every file holds both its old bytes or both its new ones, and the
// files after the interrupted one are untouched. Each run happens in a child process, which the
// signal kills; the test then reads the folder the child left.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>

#include "program/screen_loop.hpp"
#include "shell/console.hpp"
#include "support/writing_scopes.hpp"
#include "terminal/ansi.hpp"
#include "terminal/terminal_posix.hpp"

namespace hw::test {
namespace {

// In a child: the signal acts as it would on the program, whatever the test runner set up.
void default_signal_actions() {
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  for (int sig : {SIGINT, SIGTERM}) signal(sig, SIG_DFL);
}

// A fault that raises `sig` just before `step` of the file `name`; before its close only once it
// has been written (a screen may read the file first).
std::function<int(FileStep, std::string_view)> raise_at(FileStep step, const std::string& name,
                                                        int sig) {
  return [step, name, sig, written = false](FileStep now, std::string_view file) mutable {
    if (file != name) return 0;
    written = written || now == FileStep::write;
    if (now == step && (step != FileStep::close || written)) ::raise(sig);
    return 0;
  };
}

// A child's ending as a text, for messages: "killed by signal 15" or "exited with 0".
std::string ending(int status) {
  if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
  if (WIFEXITED(status)) return "exited with " + std::to_string(WEXITSTATUS(status));
  return "ended oddly";
}

int wait_for(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

// Runs the row's keys in a child whose file system raises `sig` at `step` of the file at `index`;
// the child's wait status. A child the signal did not end exits with 0, or 3 on an exception.
int run_in_child(const WritingScope& row, std::size_t index, FileStep step, int sig) {
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    int code = 0;
    try {
      default_signal_actions();
      ScopeRun run(row);
      run.fault = raise_at(step, row.files[index], sig);
      run.run(" ");
    } catch (...) {
      code = 3;
    }
    ::_exit(code);
  }
  return wait_for(pid);
}

// Files of a craft-and-beam scope that hold one new byte and one old one.
std::vector<std::string> split_files(const MissionFolder& folder, const WritingScope& row) {
  std::vector<std::string> split;
  if (row.written == NewBytes::beam_only) return split;
  for (const std::string& name : row.files) {
    const Bytes bytes = folder.read(name);
    const bool craft_old = bytes.at(craft_offset(name)) == old_byte;
    const bool beam_old = bytes.at(craft_offset(name) + 4) == old_byte;
    if (craft_old != beam_old) split.push_back(name);
  }
  return split;
}

// The first `written` files of the row carry both new bytes; every other byte of the folder is
// as it was.
void expect_first_written(const MissionFolder& folder, const WritingScope& row, std::size_t written,
                          std::map<std::string, Bytes> expected /* before the run */) {
  EXPECT_EQ(split_files(folder, row), std::vector<std::string>{});
  for (std::size_t i = 0; i < written; ++i) apply_new_bytes(expected.at(row.files[i]), row, i);
  EXPECT_EQ(snapshot_differences(folder.snapshot(), expected), "");
}

// Just before a file's write the signal ends the batch with that file untouched; just before its
// close, with that file written.
TEST(BatchSignal, EveryScopeStopsWithEveryFileWhole) {
  for (const WritingScope& row : writing_scopes()) {
    for (const auto& [step, sig] :
         {std::pair{FileStep::write, SIGINT}, {FileStep::close, SIGTERM}}) {
      const std::size_t index = middle_index(row);
      SCOPED_TRACE(std::string(row.name) + ", " + row.files[index] + ", " + strsignal(sig));
      MissionFolder folder;
      mark_old_bytes(folder, row);
      const auto before = folder.snapshot();
      const int status = run_in_child(row, index, step, sig);
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << ending(status);
      expect_first_written(folder, row, index + (step == FileStep::close ? 1 : 0), before);
    }
  }
}

// Wherever in a file's operation the signal comes, the file is whole: written only once its
// one write has been made.
TEST(BatchSignal, ASignalAtAnyStepOfAFileLeavesItWhole) {
  const WritingScope& row = writing_scope(Scope::all_battles);
  const FileStep steps[] = {FileStep::open, FileStep::read, FileStep::write, FileStep::close};
  for (FileStep step : steps) {
    for (std::size_t index : {std::size_t{0}, std::size_t{7}, row.files.size() - 1}) {
      SCOPED_TRACE("step " + std::to_string(static_cast<int>(step)) + ", " + row.files[index]);
      MissionFolder folder;
      mark_old_bytes(folder, row);
      const auto before = folder.snapshot();
      const int status = run_in_child(row, index, step, SIGINT);
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT) << ending(status);
      expect_first_written(folder, row, index + (step == FileStep::close ? 1 : 0), before);
    }
  }
}

// Settings a terminal is unlikely to have, and that differ from the program's single-key mode in
// several fields. Keys are readable at once and not echoed, so they can be typed before the
// program starts.
termios starting_settings() {
  termios t{};
  t.c_iflag = ICRNL | IXON | IXANY | IMAXBEL;
  t.c_oflag = OPOST | ONLCR;
  t.c_cflag = CS8 | CREAD | HUPCL;
  t.c_lflag = ISIG | IEXTEN | ECHOCTL;
  t.c_cc[VINTR] = 3;
  t.c_cc[VQUIT] = 28;
  t.c_cc[VSUSP] = 26;
  t.c_cc[VMIN] = 3;
  t.c_cc[VTIME] = 7;
  cfsetispeed(&t, B9600);
  cfsetospeed(&t, B9600);
  return t;
}

bool same_settings(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0 &&
         cfgetispeed(&a) == cfgetispeed(&b) && cfgetospeed(&a) == cfgetospeed(&b);
}

struct TerminalEnding {
  int status = 0;
  std::string output;  // everything written to the terminal
  termios before{};    // its settings when the program started
  termios after{};     // and once it had gone
};

// The screens on the process's real terminal code, in a pseudo-terminal, from the row's start;
// the file system raises `sig` just before the write of the file at `index`.
TerminalEnding run_on_terminal(const WritingScope& row, std::size_t index, int sig) {
  termios start = starting_settings();
  winsize size{25, 80, 0, 0};
  int master = -1;
  int slave = -1;
  if (::openpty(&master, &slave, nullptr, &start, &size) != 0) throw std::runtime_error("openpty");
  const std::string keys = row.keys + " ";
  if (::write(master, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) {
    throw std::runtime_error("cannot type the keys");
  }
  TerminalEnding result;
  ::tcgetattr(slave, &result.before);
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    int code = 0;
    try {
      ::close(master);
      default_signal_actions();
      FixedRandom random{};
      if (row.written == NewBytes::random) {
        for (double draw : random_draws(row.files.size())) random.add({draw});
      }
      const std::string& name = row.files[index];
      FaultyFileSystem files;
      files.before_step = [&name, slave, sig](FileStep step, std::string_view file) {
        if (step != FileStep::write || file != name) return 0;
        // The keyboard must be in the program's mode here, or giving it back proves nothing.
        termios now{};
        ::tcgetattr(slave, &now);
        if (now.c_cc[VTIME] != 0 || (now.c_lflag & IEXTEN) != 0) ::_exit(4);
        ::raise(sig);
        return 0;
      };
      PosixTerminal terminal(slave, slave);
      Console console(terminal);
      ChangeRecord record;
      Session session{console, random, record, files};
      run_screens(session, row.start);
    } catch (...) {
      code = 3;
    }
    ::_exit(code);
  }

  // The parent keeps its copy of the slave open, so what the child wrote stays readable after it
  // has gone. A child the signal did not end waits for keys for ever: it is killed.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  bool ended = false;
  for (;;) {
    if (!ended && std::chrono::steady_clock::now() > deadline) ::kill(pid, SIGKILL);
    pollfd readable{master, POLLIN, 0};
    const int ready = ::poll(&readable, 1, ended ? 0 : 20);
    if (ready > 0) {
      char buffer[4096];
      const ssize_t n = ::read(master, buffer, sizeof buffer);
      if (n > 0) {
        result.output.append(buffer, static_cast<std::size_t>(n));
        continue;
      }
    }
    if (ended) break;
    if (::waitpid(pid, &result.status, WNOHANG) == pid) ended = true;
  }
  ::tcgetattr(slave, &result.after);
  ::close(master);
  ::close(slave);
  return result;
}

// On the real terminal code the signal's handler gives the terminal back: its settings exactly
// as they were, the restoring sequence last, and the process ends by the signal.
TEST(BatchSignal, TheTerminalIsGivenBackWhenABatchIsInterrupted) {
  const struct {
    Scope scope;
    int sig;
  } cases[] = {
      {Scope::all_battles, SIGINT},
      {Scope::beam_set, SIGTERM},
      {Scope::random_all_chamber, SIGTERM},
  };
  for (const auto& c : cases) {
    const WritingScope& row = writing_scope(c.scope);
    const std::size_t index = middle_index(row);
    SCOPED_TRACE(std::string(row.name) + ", " + strsignal(c.sig));
    MissionFolder folder;
    mark_old_bytes(folder, row);
    const auto before = folder.snapshot();
    const TerminalEnding end = run_on_terminal(row, index, c.sig);
    ASSERT_TRUE(WIFSIGNALED(end.status) && WTERMSIG(end.status) == c.sig) << ending(end.status);
    EXPECT_TRUE(same_settings(end.after, end.before));
    EXPECT_TRUE(end.output.ends_with(ansi::restore))
        << end.output.substr(end.output.size() - std::min<std::size_t>(end.output.size(), 40));
    EXPECT_EQ(end.output.find("Changes Written!"), std::string::npos);
    expect_first_written(folder, row, index, before);
  }
}

}  // namespace
}  // namespace hw::test
