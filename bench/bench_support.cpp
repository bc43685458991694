/*
 * Runs the program's own screens in this process against a terminal that records them, and
 * supplies what the benchmarks need around that: the binary to measure, figures read from /proc
 * and scratch folders. drawn_for_keys cuts the output into one piece per wait for a key;
 * key_floor_arguments turns those pieces into files and a command line for the floor program. The
 * chosen binary and the scratch state folder live in function statics, settled by the first call.
 */
#include "bench_support.hpp"

#include <stdlib.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "program/screen_loop.hpp"
#include "shell/console.hpp"
#include "shell/random.hpp"
#include "shell/session.hpp"
#include "terminal/ansi.hpp"
#include "terminal/terminal.hpp"

namespace hw::bench {
namespace {

std::string read_proc(const std::string& path) {
  std::ifstream in(path);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

// Keeps what is written between one wait for a key and the next; answers the waits with `keys`
// and, once they are used up, stops the screens.
class RecordingTerminal final : public Terminal {
 public:
  struct Done {};
  explicit RecordingTerminal(const std::vector<std::string>& keys) : keys_(keys) {}
  void write(std::string_view bytes) override { screens.back() += bytes; }
  void start_screen() override {}
  Key wait_key() override {
    // The wait may come deep inside the screens' calls, so an exception unwinds them;
    // drawn_for_keys catches it.
    if (next_ == keys_.size()) throw Done{};
    screens.emplace_back();
    return keys_[next_++];
  }
  // Starts with one empty piece, so that write has a back() to add to before the first wait.
  std::vector<std::string> screens{std::string()};

 private:
  const std::vector<std::string>& keys_;
  std::size_t next_ = 0;
};

}  // namespace

const std::string& measured_binary() {
  static const std::string binary = [] {
    const char* chosen = std::getenv("HANGARWRIGHT_BENCH_BINARY");
    return std::string(chosen != nullptr && *chosen != '\0' ? chosen : HANGARWRIGHT_BINARY);
  }();
  return binary;
}

void keep_records_apart() {
  static const ScratchFolder state_home;
  setenv("XDG_STATE_HOME", state_home.path().c_str(), 1);
}

long long run_time_ns(pid_t pid) {
  std::istringstream in(read_proc("/proc/" + std::to_string(pid) + "/schedstat"));
  // Stays 0 when the file could not be read, as for a pid that is gone.
  long long ns = 0;
  in >> ns;
  return ns;
}

long peak_memory_kib(pid_t pid) {
  std::istringstream status(read_proc("/proc/" + std::to_string(pid) + "/status"));
  for (std::string line; std::getline(status, line);) {
    // The label's six characters are dropped; stol skips the blanks and stops at the unit, so
    // "VmHWM:   5120 kB" gives 5120.
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  }
  return 0;
}

std::vector<std::string> drawn_for_keys(const std::vector<std::string>& keys) {
  RecordingTerminal terminal(keys);
  Console console(terminal);
  SeededRandom random(1);
  ChangeRecord record;
  PlatformFileSystem files;
  Session session{console, random, record, files};
  try {
    run_screens(session);
  } catch (const RecordingTerminal::Done&) {
  }
  // Two keys must leave three pieces; fewer means run_screens returned before it had taken them
  // all.
  if (terminal.screens.size() != keys.size() + 1) {
    throw std::runtime_error("the screens ended before taking every key");
  }
  return terminal.screens;
}

std::string as_passed_on(std::string_view bytes) {
  std::string out;
  for (char c : bytes) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

std::string without_title(std::string_view output) {
  if (!output.starts_with(ansi::keep_title)) return std::string(output);
  const std::size_t end = output.find(ansi::title_end);
  if (end == std::string_view::npos) return std::string(output);
  return std::string(output.substr(end + ansi::title_end.size()));
}

ScratchFolder::ScratchFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "hw-bench-XXXXXX").string();
  // mkdtemp puts the chosen name over the X's in place, so path_ can only be taken from the
  // pattern afterwards.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a scratch folder");
  path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  // With an error_code a failed removal does not throw out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string ScratchFolder::write(const std::string& name, std::string_view bytes) const {
  const std::filesystem::path file = path_ / name;
  std::ofstream out(file, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + file.string());
  return file.string();
}

std::vector<std::string> key_floor_arguments(const ScratchFolder& folder,
                                             const std::vector<std::string>& keys,
                                             const std::vector<std::string>& screens) {
  // Keys 1 and e give screen-0, 1, screen-1, e, screen-2, the files as full paths; at() throws if
  // there are too few screens.
  std::vector<std::string> arguments{folder.write("screen-0", screens.at(0))};
  for (std::size_t i = 0; i < keys.size(); ++i) {
    arguments.push_back(keys[i]);
    arguments.push_back(folder.write("screen-" + std::to_string(i + 1), screens.at(i + 1)));
  }
  return arguments;
}

}  // namespace hw::bench
