// The whole process: from exec to the complete main menu on a pseudo-terminal, against the exec
// of /bin/true on the same path; --list from exec to exit, against /bin/true; the commands from
// exec to exit, against --list; and the most memory a
// session with a 36-file batch ever holds, against the floor program's.
//
// The processes are started with posix_spawn, which does not copy the benchmark's own memory as
// fork would, so the start measured is the program's and not the harness's.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "bench_support.hpp"
#include "support/mission_folder.hpp"
#include "support/pty_program.hpp"

extern char** environ;

namespace hw::bench {
namespace {

using Clock = std::chrono::steady_clock;

// A fresh pseudo-terminal of 80x25 with the tests' starting settings. The benchmark keeps the
// slave open too, so the master never reads as hung up while no child holds it yet.
class FreshTerminal {
 public:
  FreshTerminal() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    char name[64];
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0 ||
        ptsname_r(master_, name, sizeof name) != 0) {
      throw std::runtime_error("cannot open a pseudo-terminal");
    }
    slave_path_ = name;
    slave_ = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    const termios settings = test::PtyProgram::starting_settings();
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    if (slave_ < 0 || tcsetattr(slave_, TCSANOW, &settings) != 0 ||
        ioctl(master_, TIOCSWINSZ, &size) != 0) {
      throw std::runtime_error("cannot set up the pseudo-terminal");
    }
  }
  ~FreshTerminal() {
    if (child_ > 0) {
      kill(child_, SIGKILL);
      waitpid(child_, nullptr, 0);
    }
    close(slave_);
    close(master_);
  }
  FreshTerminal(const FreshTerminal&) = delete;
  FreshTerminal& operator=(const FreshTerminal&) = delete;

  // Starts `program` as a shell would start a job in a terminal of its own: a new session whose
  // controlling terminal this is, on standard input, output and error.
  void spawn(const std::string& program) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, slave_path_.c_str(), O_RDWR, 0);
    posix_spawn_file_actions_adddup2(&actions, 0, 1);
    posix_spawn_file_actions_adddup2(&actions, 0, 2);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t all;
    sigset_t none;
    sigfillset(&all);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes,
                             POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    const int failed = posix_spawn(&child_, program.c_str(), &actions, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) throw std::runtime_error("cannot start " + program);
  }

  // Reads until `size` bytes have come; they are returned.
  // Until what was read ends with `end` (the program writes the window's title first).
  std::string read_until(std::string_view end) {
    std::string seen;
    char buffer[4096];
    while (!seen.ends_with(end)) {
      pollfd ready{master_, POLLIN, 0};
      if (poll(&ready, 1, 10000) <= 0) throw std::runtime_error("no output from the program");
      const ssize_t n = ::read(master_, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) throw std::runtime_error("the program ended before its menu was complete");
      seen.append(buffer, static_cast<std::size_t>(n));
    }
    return seen;
  }

  // Waits for the child to end.
  void reap() {
    while (waitpid(child_, nullptr, 0) < 0 && errno == EINTR) {
    }
    child_ = -1;
  }

 private:
  int master_ = -1;
  int slave_ = -1;
  std::string slave_path_;
  pid_t child_ = -1;
};

double per_iteration_us(Clock::duration d, const benchmark::State& state) {
  return static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(d).count()) /
         1000.0 / static_cast<double>(state.iterations());
}

void StartToMainMenuAgainstTrivialExec(benchmark::State& state) {
  setenv("TERM", "xterm-256color", 1);
  test::MissionFolder folder;
  const std::string menu = as_passed_on(drawn_for_keys({}).at(0));
  Clock::duration program{};
  Clock::duration trivial{};
  bool checked = false;
  for (auto _ : state) {
    {
      FreshTerminal terminal;
      const auto start = Clock::now();
      terminal.spawn(measured_binary());
      const std::string seen = terminal.read_until(menu);
      program += Clock::now() - start;
      if (!checked && without_title(seen) != menu) {
        state.SkipWithError("the program drew something other than this build's main menu");
        return;
      }
      checked = true;
    }
    {
      FreshTerminal terminal;
      const auto start = Clock::now();
      terminal.spawn("/bin/true");
      terminal.reap();
      trivial += Clock::now() - start;
    }
  }
  state.counters["menu_us"] = per_iteration_us(program, state);
  state.counters["true_us"] = per_iteration_us(trivial, state);
  state.counters["ratio"] = per_iteration_us(program, state) / per_iteration_us(trivial, state);
  state.SetLabel(measured_binary());
}
BENCHMARK(StartToMainMenuAgainstTrivialExec)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The wait status of `argv` run to its end with its output thrown away.
int run_quietly(const std::vector<std::string>& arguments) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t child = -1;
  const int failed = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) throw std::runtime_error("cannot start " + arguments.front());
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

// --list over the 60 sample missions, exec to exit, against exec of /bin/true the same way.
void ListAgainstTrivialExec(benchmark::State& state) {
  test::MissionFolder folder;
  Clock::duration program{};
  Clock::duration trivial{};
  for (auto _ : state) {
    auto start = Clock::now();
    const int status = run_quietly({measured_binary(), "--list"});
    program += Clock::now() - start;
    if (status != 0) {
      state.SkipWithError("--list did not find the 60 sound missions");
      return;
    }
    start = Clock::now();
    run_quietly({"/bin/true"});
    trivial += Clock::now() - start;
  }
  state.counters["list_us"] = per_iteration_us(program, state);
  state.counters["true_us"] = per_iteration_us(trivial, state);
  state.counters["ratio"] = per_iteration_us(program, state) / per_iteration_us(trivial, state);
  state.SetLabel(measured_binary());
}
BENCHMARK(ListAgainstTrivialExec)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The commands from exec to exit, each in turn with --list and /bin/true in the same loop, so that
// a command's start-up is seen against --list's: list --json (the JSON library's cost), and a dry
// run of set and of a seeded randomize over the campaign (the commands' words, plan and looks).
void CommandsAgainstList(benchmark::State& state) {
  test::MissionFolder folder;
  const std::vector<std::vector<std::string>> runs = {
      {measured_binary(), "--list"},
      {measured_binary(), "list", "--json"},
      {measured_binary(), "set", "--campaign", "defender", "--beam", "--dry-run"},
      {measured_binary(), "randomize", "--campaign", "--seed", "7", "--dry-run"},
      {"/bin/true"},
  };
  std::vector<Clock::duration> spent(runs.size());
  for (auto _ : state) {
    for (std::size_t i = 0; i < runs.size(); ++i) {
      const auto start = Clock::now();
      const int status = run_quietly(runs[i]);
      spent[i] += Clock::now() - start;
      if (status != 0) {
        state.SkipWithError(("failed: " + runs[i].back()).c_str());
        return;
      }
    }
  }
  const double list = per_iteration_us(spent[0], state);
  const double trivial = per_iteration_us(spent[4], state);
  state.counters["list_us"] = list;
  state.counters["list_json_us"] = per_iteration_us(spent[1], state);
  state.counters["set_dry_us"] = per_iteration_us(spent[2], state);
  state.counters["randomize_dry_us"] = per_iteration_us(spent[3], state);
  state.counters["true_us"] = trivial;
  // Above /bin/true, a command's start-up against --list's.
  state.counters["json_over_list"] =
      (per_iteration_us(spent[1], state) - trivial) / (list - trivial);
  state.counters["set_over_list"] =
      (per_iteration_us(spent[2], state) - trivial) / (list - trivial);
  state.SetLabel(measured_binary());
}
BENCHMARK(CommandsAgainstList)->Unit(benchmark::kMicrosecond)->UseRealTime();

// A whole session up to the menu after the all-battles edit of the 36 campaign files, against the
// floor program waiting for a key. Both figures are read from the processes' own status.
void PeakMemoryOfABatchSession(benchmark::State& state) {
  keep_records_apart();
  test::MissionFolder folder;
  ScratchFolder scratch;
  const std::vector<std::string> keys{"1", "e"};
  const std::vector<std::string> floor_arguments =
      key_floor_arguments(scratch, keys, drawn_for_keys(keys));
  long program_kib = 0;
  long floor_kib = 0;
  for (auto _ : state) {
    test::PtyProgram program(folder.path(), {.program = measured_binary()});
    program.wait_idle();
    program.press("1A6YY ");  // every campaign mission gets a TIE Defender with a beam
    if (program.output().find("Changes Written!") == std::string::npos ||
        program.screen().row_text(1) != "Edit all battles, all missions:") {
      state.SkipWithError("the batch did not run to its end");
      return;
    }
    program_kib = std::max(program_kib, peak_memory_kib(program.pid()));

    test::PtyProgram floor(folder.path(),
                           {.program = HANGARWRIGHT_KEY_FLOOR, .arguments = floor_arguments});
    floor.wait_idle();
    floor_kib = std::max(floor_kib, peak_memory_kib(floor.pid()));
  }
  state.counters["program_kib"] = static_cast<double>(program_kib);
  state.counters["floor_kib"] = static_cast<double>(floor_kib);
  state.counters["ratio"] = static_cast<double>(program_kib) / static_cast<double>(floor_kib);
  // The benchmark's own peak, for comparison: a child's ru_maxrss, which carries its parent's
  // figure over, could never come out below it.
  state.counters["harness_kib"] = static_cast<double>(peak_memory_kib(getpid()));
  state.SetLabel(measured_binary());
}
BENCHMARK(PeakMemoryOfABatchSession)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace hw::bench
