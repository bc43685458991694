// Reading the change record: --history and --undo (its look, under --dry-run) against reading the
// record's file once, in the same run, on records of many lines and on one at the trim's bound.
// The record holds one folder's steps: edits, undos of them and undos of steps trimmed away.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "missions/change_record.hpp"
#include "missions/file_system.hpp"
#include "program/record_commands.hpp"
#include "program/undo_redo.hpp"
#include "support/mission_folder.hpp"

namespace hw {
namespace {

using Clock = std::chrono::steady_clock;

// A record of about `lines` lines of `folder`, or of `bytes` bytes when it is not zero.
std::string record_of(const std::string& folder, std::size_t lines, std::size_t bytes) {
  std::string text;
  const std::string t = "2026-12-23T20:15:02Z";
  for (std::size_t step = 1, written = 0; bytes != 0 ? text.size() < bytes : written < lines;
       ++step, written += 3) {
    const std::string key = std::to_string(step);
    // Every fifth step an undo, of the step before it or of one no longer recorded.
    const bool undo = step % 5 == 0;
    const std::string of = std::to_string(step % 10 == 0 ? step + 1000000 : step - 1);
    text +=
        record_line(opening_line(t, key, folder, undo ? RunKind::undo : RunKind::edit,
                                 undo ? std::vector<std::string>{of} : std::vector<std::string>{}));
    text += record_line(file_line(t, key, folder, "B1M1FM.TIE", 509, {5, 0}, {9, 1}));
    text += record_line(closing_line(t, key, folder));
  }
  return text;
}

double ms(Clock::duration d) {
  return static_cast<double>(std::chrono::duration_cast<std::chrono::microseconds>(d).count()) /
         1000.0;
}

void ReadRecordAgainstReadingItOnce(benchmark::State& state) {
  test::MissionFolder folder;
  const std::string here = folder.path().string();
  const std::string path = (folder.path() / "changes.tsv").string();
  const auto lines = static_cast<std::size_t>(state.range(0));
  const std::string record =
      record_of(here, lines, lines == 0 ? ChangeRecord::trim_above_bytes : 0);
  std::ofstream(path, std::ios::binary) << record;
  // The mission holds what the newest step wrote: --undo would take it back.
  test::Bytes mission = folder.read("B1M1FM.TIE");
  mission.at(508) = 9;
  mission.at(512) = 1;
  folder.write("B1M1FM.TIE", mission);
  PlatformFileSystem files;
  Clock::duration read{}, history{}, undo{};
  for (auto _ : state) {
    auto start = Clock::now();
    const std::string text = files.read_whole_file(path).value();
    read += Clock::now() - start;
    start = Clock::now();
    const std::string again = files.read_whole_file(path).value();
    benchmark::DoNotOptimize(history_of({again, path}, here));
    history += Clock::now() - start;
    start = Clock::now();
    ChangeRecord none;
    const std::string third = files.read_whole_file(path).value();
    benchmark::DoNotOptimize(undo_last_step(files, {third, path}, here, none, true));
    undo += Clock::now() - start;
  }
  const auto per = [&](Clock::duration d) {
    return ms(d) / static_cast<double>(state.iterations());
  };
  state.counters["lines"] = static_cast<double>(std::count(record.begin(), record.end(), '\n'));
  state.counters["read_ms"] = per(read);
  state.counters["history_ms"] = per(history);
  state.counters["undo_ms"] = per(undo);
  state.counters["history_ratio"] = per(history) / per(read);
  state.counters["undo_ratio"] = per(undo) / per(read);
}
// 0: a record at the trim's bound.
BENCHMARK(ReadRecordAgainstReadingItOnce)
    ->Arg(0)
    ->Arg(100000)
    ->Arg(500000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hw
