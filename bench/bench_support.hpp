// What the benchmarks share: which program they measure, what the system says it used, and the
// exact bytes the program draws, so that a floor program can draw the same.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace hw::bench {

// The program measured: HANGARWRIGHT_BENCH_BINARY when set (the portable binary, say), else this
// build's.
const std::string& measured_binary();

// Points XDG_STATE_HOME, where the program keeps its record of changes, at a scratch folder for
// the rest of the run, so benchmarks that write never touch the developer's own record.
void keep_records_apart();

// Time the process has spent running, in nanoseconds, as the scheduler counts it.
long long run_time_ns(pid_t pid);
// The most resident memory the process has held since its exec (VmHWM), in KiB; 0 for a pid
// that has no memory any more. It belongs to the process alone: unlike a child's ru_maxrss, no
// parent's figure is carried into it.
long peak_memory_kib(pid_t pid);

// The bytes the program writes, drawn in this process by the same screens: [0] the main menu at
// start, then [i] what it writes for keys[i - 1], each up to its next wait for a key.
std::vector<std::string> drawn_for_keys(const std::vector<std::string>& keys);
// Bytes as a terminal with the harness's settings passes them on: each line feed as CR LF.
std::string as_passed_on(std::string_view bytes);
// `output` without the window's title the program shows before its first screen, where the
// terminal takes one (ESC[22;0t ESC]2;TITLE ESC\); the screens are compared without it.
std::string without_title(std::string_view output);

// A temporary folder, removed with everything in it.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }
  // Writes `bytes` into a file of the folder; its path.
  std::string write(const std::string& name, std::string_view bytes) const;

 private:
  std::filesystem::path path_;
};

// The arguments of the key floor for `screens` (as drawn_for_keys gives them for `keys`), its
// screen files written into `folder`.
std::vector<std::string> key_floor_arguments(const ScratchFolder& folder,
                                             const std::vector<std::string>& keys,
                                             const std::vector<std::string>& screens);

}  // namespace hw::bench
