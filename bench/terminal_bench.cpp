// The program in a pseudo-terminal: what waiting costs, and how long a key takes to become a
// new screen.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "support/mission_folder.hpp"
#include "support/pty_program.hpp"

namespace hw::bench {
namespace {

using test::MissionFolder;
using test::PtyProgram;

// Time spent running, in nanoseconds, as the scheduler counts it (finer than clock ticks).
long long run_time_ns(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/schedstat");
  long long ns = 0;
  in >> ns;
  return ns;
}

// Ten seconds at a waiting menu: processor time and wake-ups should both stay at zero.
void IdleAtWaitingMenu(benchmark::State& state) {
  MissionFolder folder;
  for (auto _ : state) {
    PtyProgram program(folder.path());
    program.wait_idle();
    program.press("1");
    const PtyProgram::Usage before = program.usage();
    const long long run_before = run_time_ns(program.pid());
    std::this_thread::sleep_for(std::chrono::seconds(10));
    const PtyProgram::Usage after = program.usage();
    state.counters["cpu_ticks"] = static_cast<double>(after.cpu_ticks - before.cpu_ticks);
    state.counters["run_ns"] = static_cast<double>(run_time_ns(program.pid()) - run_before);
    state.counters["wakeups"] =
        static_cast<double>(after.voluntary_switches - before.voluntary_switches);
  }
}
BENCHMARK(IdleAtWaitingMenu)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// One key written to the terminal until the next screen has been read and the program waits
// again: main menu to Edit Ships menu and back, one key per iteration.
void KeyToScreen(benchmark::State& state) {
  MissionFolder folder;
  PtyProgram program(folder.path());
  program.wait_idle();
  bool on_main_menu = true;
  const long long run_before = run_time_ns(program.pid());
  for (auto _ : state) {
    program.press(on_main_menu ? "1" : "e");
    on_main_menu = !on_main_menu;
  }
  // How much of each key the program itself spent running; the rest is the terminal and the
  // harness that reads it back.
  state.counters["program_run_ns"] = static_cast<double>(run_time_ns(program.pid()) - run_before) /
                                     static_cast<double>(state.iterations());
  if (program.screen().row_text(on_main_menu ? 7 : 1) !=
      (on_main_menu ? "Main Menu:" : "Edit Ships Menu:")) {
    state.SkipWithError("the program is not on the expected screen");
  }
}
BENCHMARK(KeyToScreen)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The same path, including the program's start and end: spawn, two keys, exit.
void SpawnTwoKeysAndExit(benchmark::State& state) {
  MissionFolder folder;
  for (auto _ : state) {
    PtyProgram program(folder.path());
    program.wait_idle();
    program.press("1");
    program.press("e");
    program.send("E");
    if (program.wait_exit() != test::exited(0)) state.SkipWithError("did not exit with 0");
  }
}
BENCHMARK(SpawnTwoKeysAndExit)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace hw::bench
