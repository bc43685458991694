// A batch of write_ship_setting, as the program runs it with its change record, against the bare
// system calls a write of two bytes cannot do without: open, two pwrites and close, in a plain
// loop. Both are timed in turn in one run, so the ratio does not depend on the machine's mood;
// everything the program adds per file (the checks, the one read, the record's line) shows in it.
// The record's one flush to the disk at the end of the batch is timed on its own: it costs what
// the disk costs, not what the program does.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_support.hpp"
#include "missions/catalogue.hpp"
#include "missions/mission_file.hpp"
#include "shell/confirm_and_write.hpp"
#include "support/mission_folder.hpp"

namespace hw::bench {
namespace {

using Clock = std::chrono::steady_clock;

void bare_write(const std::string& name, int craft_position, CraftCode craft, BeamFlag beam) {
  const int fd = ::open(name.c_str(), O_RDWR);
  if (fd < 0 || ::pwrite(fd, &craft, 1, static_cast<off_t>(craft_position - 1)) != 1 ||
      ::pwrite(fd, &beam, 1, static_cast<off_t>(craft_position + 3)) != 1 || ::close(fd) != 0) {
    throw std::runtime_error("bare write failed: " + name);
  }
}

std::vector<MissionTarget> targets(long files) {
  if (files == 1) return {campaign_target(3, 2)};
  std::vector<MissionTarget> all = all_campaign_targets(Edition::sixty_files);
  if (files == 60) {
    for (const MissionTarget& t : all_chamber_targets(Edition::sixty_files)) all.push_back(t);
  }
  return all;
}

// Arg: how many files each side writes per iteration (1, the 36 campaign missions, or all 60).
void WriteShipSettingAgainstBareCalls(benchmark::State& state) {
  keep_records_apart();
  test::MissionFolder folder;
  const std::vector<MissionTarget> files = targets(state.range(0));
  PlatformFileSystem platform;
  std::vector<std::string> names;
  for (const MissionTarget& t : files) names.emplace_back(t.file_name);
  const std::string record_path = *record_file_path();
  Clock::duration setting{};
  Clock::duration flush{};
  Clock::duration bare{};
  bool program_first = true;
  for (auto _ : state) {
    // A new run each time, which opens its record at the first change as the program does.
    ChangeRecord record(platform, record_path, folder.path().string());
    auto run_setting = [&] {
      const auto start = Clock::now();
      for (const MissionTarget& t : files) {
        write_ship_setting(platform, t.file_name, t.craft_position, 8, 1, record);
      }
      const auto written = Clock::now();
      record.end_batch();
      setting += written - start;
      flush += Clock::now() - written;
    };
    auto run_bare = [&] {
      const auto start = Clock::now();
      for (std::size_t i = 0; i < files.size(); ++i)
        bare_write(names[i], files[i].craft_position, 8, 1);
      bare += Clock::now() - start;
    };
    // Each goes first in turn, so neither gains from files the other just brought into cache.
    if (program_first) {
      run_setting();
      run_bare();
    } else {
      run_bare();
      run_setting();
    }
    program_first = !program_first;
    state.PauseTiming();
    std::error_code ignored;  // kept short, so the record never reaches its trimming size
    if (std::filesystem::file_size(record_path, ignored) > (1u << 18)) {
      std::filesystem::remove(record_path, ignored);
    }
    state.ResumeTiming();
  }
  const auto per_file = [&](Clock::duration d) {
    return static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(d).count()) /
           static_cast<double>(state.iterations() * static_cast<long>(files.size()));
  };
  state.counters["setting_ns"] = per_file(setting);
  state.counters["bare_ns"] = per_file(bare);
  state.counters["ratio"] = per_file(setting) / per_file(bare);
  state.counters["flush_us_per_batch"] =
      static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(flush).count()) /
      1000.0 / static_cast<double>(state.iterations());
}
BENCHMARK(WriteShipSettingAgainstBareCalls)
    ->Arg(1)
    ->Arg(36)
    ->Arg(60)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hw::bench
