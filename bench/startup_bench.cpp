// The whole process: from exec to the first complete main menu, against the exec of a program
// that does nothing; and the most memory a session with a 36-file batch ever holds.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <string_view>

#include "support/mission_folder.hpp"

extern char** environ;

namespace hw::bench {
namespace {

using Clock = std::chrono::steady_clock;

struct Child {
  pid_t pid = -1;
  int keys = -1;    // write end of its standard input
  int screen = -1;  // read end of its standard output
};

Child spawn(const char* path) {
  int in[2];
  int out[2];
  if (pipe(in) != 0 || pipe(out) != 0) throw std::runtime_error("pipe failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  // "hangarwright: end of input" when the keys end is expected here, not worth showing.
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addclose(&actions, in[1]);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  Child child;
  char* argv[] = {const_cast<char*>(path), nullptr};
  if (posix_spawn(&child.pid, path, &actions, nullptr, argv, environ) != 0) {
    throw std::runtime_error(std::string("cannot start ") + path);
  }
  posix_spawn_file_actions_destroy(&actions);
  close(in[0]);
  close(out[1]);
  child.keys = in[1];
  child.screen = out[0];
  return child;
}

// Reads the child's output until `text` has appeared (or the output ends).
void read_until(int fd, std::string_view text) {
  std::string seen;
  char buffer[4096];
  while (seen.find(text) == std::string::npos) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) throw std::runtime_error("the program ended before showing its menu");
    seen.append(buffer, static_cast<size_t>(n));
  }
}

rusage finish(Child& child) {
  close(child.keys);
  char buffer[4096];
  while (read(child.screen, buffer, sizeof buffer) > 0) {
  }
  close(child.screen);
  int status = 0;
  rusage usage{};
  wait4(child.pid, &status, 0, &usage);
  return usage;
}

void StartToMainMenuAgainstTrivialExec(benchmark::State& state) {
  test::MissionFolder folder;
  Clock::duration program{};
  Clock::duration trivial{};
  for (auto _ : state) {
    auto start = Clock::now();
    Child child = spawn(HANGARWRIGHT_BINARY);
    read_until(child.screen, "Enter Selection:");
    program += Clock::now() - start;
    finish(child);

    start = Clock::now();
    Child nothing = spawn("/bin/true");
    finish(nothing);
    trivial += Clock::now() - start;
  }
  const auto per_run = [&](Clock::duration d) {
    return static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(d).count()) /
           static_cast<double>(state.iterations());
  };
  state.counters["menu_us"] = per_run(program) / 1000.0;
  state.counters["true_us"] = per_run(trivial) / 1000.0;
  state.counters["ratio"] = per_run(program) / per_run(trivial);
}
BENCHMARK(StartToMainMenuAgainstTrivialExec)->Unit(benchmark::kMicrosecond)->UseRealTime();

// A whole session: the all-battles edit of 36 files, then out through the exit screen.
void PeakMemoryOfABatchSession(benchmark::State& state) {
  test::MissionFolder folder;
  long peak_kib = 0;
  for (auto _ : state) {
    Child child = spawn(HANGARWRIGHT_BINARY);
    constexpr std::string_view keys = "1A6YY EEE";
    if (write(child.keys, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) {
      state.SkipWithError("cannot send the keys");
    }
    const rusage usage = finish(child);
    peak_kib = std::max(peak_kib, usage.ru_maxrss);
  }
  state.counters["peak_rss_kib"] = static_cast<double>(peak_kib);
}
BENCHMARK(PeakMemoryOfABatchSession)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace hw::bench
