// write_ship_setting against the bare system calls it cannot do without (open, fstat, two
// pwrites, close), and against a plain loop of exactly the calls it makes (those, plus holding
// signals back around the file and reading the old craft byte), timed in turn in one run so the
// ratios do not depend on the machine's mood.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include "missions/catalogue.hpp"
#include "missions/mission_file.hpp"
#include "support/mission_folder.hpp"

namespace hw::bench {
namespace {

using Clock = std::chrono::steady_clock;

void bare_write(const std::string& name, int craft_position, CraftCode craft, BeamFlag beam) {
  const int fd = ::open(name.c_str(), O_RDWR);
  struct stat info {};
  if (fd < 0 || ::fstat(fd, &info) != 0 ||
      ::pwrite(fd, &craft, 1, static_cast<off_t>(craft_position - 1)) != 1 ||
      ::pwrite(fd, &beam, 1, static_cast<off_t>(craft_position + 3)) != 1 || ::close(fd) != 0) {
    throw std::runtime_error("bare write failed: " + name);
  }
}

void same_calls_write(const std::string& name, int craft_position, CraftCode craft, BeamFlag beam) {
  sigset_t held;
  sigset_t previous;
  sigemptyset(&held);
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP}) sigaddset(&held, sig);
  pthread_sigmask(SIG_BLOCK, &held, &previous);
  const int fd = ::open(name.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  struct stat info {};
  std::uint8_t old = 0;
  const bool ok = fd >= 0 && ::fstat(fd, &info) == 0 &&
                  ::pread(fd, &old, 1, static_cast<off_t>(craft_position - 1)) == 1 &&
                  ::pwrite(fd, &craft, 1, static_cast<off_t>(craft_position - 1)) == 1 &&
                  ::pwrite(fd, &beam, 1, static_cast<off_t>(craft_position + 3)) == 1 &&
                  ::close(fd) == 0;
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  if (!ok) throw std::runtime_error("plain write failed: " + name);
}

std::vector<MissionTarget> targets(long files) {
  if (files == 1) return {campaign_target(3, 2)};
  std::vector<MissionTarget> all = all_campaign_targets();
  if (files == 60) {
    for (const MissionTarget& t : all_chamber_targets()) all.push_back(t);
  }
  return all;
}

// Arg: how many files each side writes per iteration (1, the 36 campaign missions, or all 60).
void WriteShipSettingAgainstBareCalls(benchmark::State& state) {
  test::MissionFolder folder;
  const std::vector<MissionTarget> files = targets(state.range(0));
  std::vector<std::string> names;
  for (const MissionTarget& t : files) names.emplace_back(t.file_name);
  Clock::duration setting{};
  Clock::duration bare{};
  Clock::duration same_calls{};
  int turn = 0;
  for (auto _ : state) {
    auto run_setting = [&] {
      const auto start = Clock::now();
      for (const MissionTarget& t : files) write_ship_setting(t.file_name, t.craft_position, 8, 1);
      setting += Clock::now() - start;
    };
    auto run_bare = [&] {
      const auto start = Clock::now();
      for (std::size_t i = 0; i < files.size(); ++i)
        bare_write(names[i], files[i].craft_position, 8, 1);
      bare += Clock::now() - start;
    };
    auto run_same_calls = [&] {
      const auto start = Clock::now();
      for (std::size_t i = 0; i < files.size(); ++i)
        same_calls_write(names[i], files[i].craft_position, 8, 1);
      same_calls += Clock::now() - start;
    };
    // Each goes first in turn, so none gains from files the others just brought into cache.
    switch (turn++ % 3) {
      case 0:
        run_setting();
        run_bare();
        run_same_calls();
        break;
      case 1:
        run_bare();
        run_same_calls();
        run_setting();
        break;
      default:
        run_same_calls();
        run_setting();
        run_bare();
        break;
    }
  }
  const auto per_file = [&](Clock::duration d) {
    return static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(d).count()) /
           static_cast<double>(state.iterations() * static_cast<long>(files.size()));
  };
  state.counters["setting_ns"] = per_file(setting);
  state.counters["bare_ns"] = per_file(bare);
  state.counters["same_calls_ns"] = per_file(same_calls);
  state.counters["ratio"] = per_file(setting) / per_file(bare);
  state.counters["ratio_same_calls"] = per_file(setting) / per_file(same_calls);
}
BENCHMARK(WriteShipSettingAgainstBareCalls)
    ->Arg(1)
    ->Arg(36)
    ->Arg(60)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hw::bench
