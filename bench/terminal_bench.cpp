// The program in a pseudo-terminal: what waiting costs, and what a key costs against a floor
// program that only waits for the key, reads it and writes the same bytes.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "bench_support.hpp"
#include "support/mission_folder.hpp"
#include "support/pty_program.hpp"

namespace hw::bench {
namespace {

using Clock = std::chrono::steady_clock;
using test::MissionFolder;
using test::PtyProgram;

// Ten seconds at a waiting menu: processor time and wake-ups should both stay at zero.
void IdleAtWaitingMenu(benchmark::State& state) {
  MissionFolder folder;
  for (auto _ : state) {
    PtyProgram program(folder.path(), {.program = measured_binary()});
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
  state.SetLabel(measured_binary());
}
BENCHMARK(IdleAtWaitingMenu)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// Main menu to Edit Ships menu and back, one key per iteration on each side, in the program and
// in the floor program, which writes the very bytes the program writes for that key. Two figures
// per side: the time from writing the key to the terminal until the whole new screen has been
// read back, and the processor time the process itself spent on it (from the scheduler), which
// leaves the terminal and the harness out.
void KeyAgainstFloor(benchmark::State& state) {
  MissionFolder folder;
  ScratchFolder scratch;
  const std::vector<std::string> keys{"1", "e"};
  const std::vector<std::string> screens = drawn_for_keys(keys);
  PtyProgram program(folder.path(), {.program = measured_binary()});
  PtyProgram floor(folder.path(), {.program = HANGARWRIGHT_KEY_FLOOR,
                                   .arguments = key_floor_arguments(scratch, keys, screens)});
  program.wait_idle();
  floor.wait_idle();
  // The window's title, shown once before the first screen, is no part of a key's cost.
  if (without_title(program.output()) != as_passed_on(screens[0]) ||
      floor.output() != without_title(program.output())) {
    state.SkipWithError("the program's main menu is not the one the floor draws");
    return;
  }
  const std::string passed_on[2] = {as_passed_on(screens[1]), as_passed_on(screens[2])};

  Clock::duration program_time{};
  Clock::duration floor_time{};
  const long long program_run_before = run_time_ns(program.pid());
  const long long floor_run_before = run_time_ns(floor.pid());
  std::size_t turn = 0;
  auto one_key = [&](PtyProgram& side, Clock::duration& total) {
    const std::size_t before = side.output().size();
    const auto start = Clock::now();
    side.send_untracked(keys[turn % 2]);
    side.wait_output(before + passed_on[turn % 2].size());
    total += Clock::now() - start;
  };
  for (auto _ : state) {
    // Each goes first in turn, so neither always finds the machine just woken.
    if ((turn / 2) % 2 == 0) {
      one_key(program, program_time);
      one_key(floor, floor_time);
    } else {
      one_key(floor, floor_time);
      one_key(program, program_time);
    }
    ++turn;
  }
  program.wait_idle();
  floor.wait_idle();
  // Every byte the two wrote is the same, so the floor did the same drawing work.
  if (without_title(program.output()) != floor.output()) {
    state.SkipWithError("the program and the floor wrote different bytes");
    return;
  }
  const auto keys_done = static_cast<double>(state.iterations());
  const auto us = [&](Clock::duration d) {
    return static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(d).count()) /
           1000.0 / keys_done;
  };
  const double program_run_us =
      static_cast<double>(run_time_ns(program.pid()) - program_run_before) / 1000.0 / keys_done;
  const double floor_run_us =
      static_cast<double>(run_time_ns(floor.pid()) - floor_run_before) / 1000.0 / keys_done;
  state.counters["key_us"] = us(program_time);
  state.counters["floor_us"] = us(floor_time);
  state.counters["ratio"] = us(program_time) / us(floor_time);
  state.counters["key_run_us"] = program_run_us;
  state.counters["floor_run_us"] = floor_run_us;
  state.counters["run_ratio"] = program_run_us / floor_run_us;
  state.SetLabel(measured_binary());
}
BENCHMARK(KeyAgainstFloor)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The same path, including the program's start and end: spawn, two keys, exit.
void SpawnTwoKeysAndExit(benchmark::State& state) {
  MissionFolder folder;
  for (auto _ : state) {
    PtyProgram program(folder.path(), {.program = measured_binary()});
    program.wait_idle();
    program.press("1");
    program.press("e");
    program.send("E");
    if (program.wait_exit() != test::exited(0)) state.SkipWithError("did not exit with 0");
  }
  state.SetLabel(measured_binary());
}
BENCHMARK(SpawnTwoKeysAndExit)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace hw::bench
