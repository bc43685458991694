// Copies of the built program at once, on one mission folder and on several, sharing one record:
// menus driven through standard input, --restore-defaults, --undo and --redo, about a third of the
// runs killed with SIGKILL at a seeded random moment. Afterwards every line of the record is
// whole, each step's lines belong together, and in every folder --undo, repeated until it has
// nothing left, ends within as many calls as there are steps and gives back every original byte.
// HW_COPIES_TRIALS runs more trials of each shape (and --gtest_random_seed=N other ones).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "missions/record_lines.hpp"
#include "support/file_text.hpp"
#include "support/mission_folder.hpp"
#include "support/run_program.hpp"
#include "support/started_program.hpp"
#include "support/temporary_folder.hpp"
#include "support/writing_scopes.hpp"

namespace hw::test {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// One run of the program: its arguments, the keys on its input, and whether it runs with -C
// (else from a folder without mission files, where --undo and --redo follow the newest step).
struct Run {
  std::vector<std::string> arguments;
  std::string keys;
  bool named_folder = true;
};

// Starts `run` on `folder`; `elsewhere` is a folder without mission files. Output is dropped.
pid_t start(const Run& run, const std::string& folder, const std::string& elsewhere) {
  std::vector<std::string> arguments;
  if (run.named_folder) arguments = {"-C", folder};
  arguments.insert(arguments.end(), run.arguments.begin(), run.arguments.end());
  return start_program({.arguments = arguments,
                        .keys = run.keys,
                        .output = "/dev/null",
                        .state_home = {},
                        .folder = run.named_folder ? std::string() : elsewhere});
}

Run random_run(std::mt19937& random) {
  const auto pick = [&](std::size_t n) {
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
  };
  const std::size_t roll = pick(100);
  if (roll < 40) return {{}, writing_scopes()[pick(writing_scopes().size())].keys + " "};
  // Two confirmed changes in one run of the menus: two steps.
  if (roll < 47) return {{}, "1A6YY 2NY "};
  if (roll < 57) return {{"--restore-defaults"}, ""};
  if (roll < 82) return {{"--undo"}, "", pick(10) != 0};
  return {{"--redo"}, "", pick(10) != 0};
}

// When a run is killed: once `after` has passed since its start, or (when `grown` is not 0) as
// soon as the record has grown by that many bytes since then, so that many kills land inside a
// step, between one line and the next.
struct Kill {
  std::chrono::microseconds after;
  std::uintmax_t grown = 0;
};

// A copy of the program: the runs it makes one after the other, on its folder.
struct Copy {
  std::string folder;
  std::vector<Run> runs;
  std::vector<std::optional<Kill>> kills;  // for each run
  std::size_t next = 0;
  pid_t pid = -1;
  Clock::time_point kill_at;
  std::uintmax_t kill_size = 0;  // of the record; 0 for none
  bool kill = false;
};

std::uintmax_t size_of(const fs::path& record) {
  std::error_code missing;
  const std::uintmax_t size = fs::file_size(record, missing);
  return missing ? 0 : size;
}

struct TrialCounts {
  std::size_t runs = 0;
  std::size_t killed = 0;      // ended by SIGKILL, not by themselves
  std::size_t unfinished = 0;  // steps without their closing line
  std::size_t torn = 0;        // lines cut short by a kill
};

// Runs every copy's runs, the copies side by side, and kills those chosen for it.
void run_copies(std::vector<Copy>& copies, const std::string& elsewhere, const fs::path& record,
                TrialCounts& counts) {
  const auto start_next = [&](Copy& copy) {
    if (copy.next == copy.runs.size()) return;
    const std::optional<Kill>& kill = copy.kills[copy.next];
    copy.kill = kill.has_value();
    if (kill) {
      copy.kill_at = Clock::now() + kill->after;
      copy.kill_size = kill->grown == 0 ? 0 : size_of(record) + kill->grown;
    }
    copy.pid = start(copy.runs[copy.next], copy.folder, elsewhere);
    ++copy.next;
    ++counts.runs;
  };
  for (Copy& copy : copies) start_next(copy);
  const auto deadline = Clock::now() + std::chrono::seconds(60);
  for (bool running = true; running;) {
    ASSERT_LT(Clock::now(), deadline) << "the copies did not end";
    running = false;
    for (Copy& copy : copies) {
      if (copy.pid < 0) continue;
      running = true;
      int status = 0;
      if (::waitpid(copy.pid, &status, WNOHANG) == copy.pid) {
        if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) ++counts.killed;
        copy.pid = -1;
        start_next(copy);
      } else if (copy.kill && (Clock::now() >= copy.kill_at ||
                               (copy.kill_size != 0 && size_of(record) >= copy.kill_size))) {
        ::kill(copy.pid, SIGKILL);
        copy.kill = false;
      }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
}

// Every line whole and well-formed, but for lines torn by a kill, and the lines of each step
// together: one opening line first, a closing line (if any) last, one folder, nothing of another
// step in between (a step is written under the record's lock). SIGKILL can cut a line's one
// write short where it crosses a page of the file; such a line is the last its program wrote, is
// ended by the next program, and is skipped, and counted, by every reader. Returns each folder's
// number of steps.
std::map<std::string, std::size_t> check_record(const std::string& text, TrialCounts& counts) {
  std::map<std::string, std::size_t> steps_of;
  const RecordReading reading = read_record(text);
  std::size_t whole = 0;
  std::size_t torn = 0;
  bool after_torn = false;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();  // torn, and no program came after it
    const std::string_view line(text.data() + at, end - at);
    const RecordReading one = read_record(std::string(line) + "\n");
    if (line.starts_with("hw2\t") && line.ends_with("\t;")) {
      EXPECT_EQ(one.lines.size(), 1u) << "a whole line that does not read: " << line;
      EXPECT_TRUE(!after_torn || one.lines.at(0).type == LineType::open)
          << "the program went on writing after the line it tore: " << line;
      ++whole;
      after_torn = false;
    } else {
      EXPECT_TRUE(one.lines.empty()) << "a torn line reads: " << line;
      EXPECT_TRUE(std::string_view("hw2\t").starts_with(line.substr(0, 4)))
          << "not the start of a line: " << line;
      ++torn;
      after_torn = true;
    }
    at = end + 1;
  }
  EXPECT_EQ(reading.lines.size(), whole);
  EXPECT_EQ(reading.skipped, torn);
  counts.torn += torn;
  std::map<std::string, bool> seen;  // step → whether it is closed
  std::optional<std::size_t> previous;
  const RecordLine* current = nullptr;
  for (const RecordLine& line : reading.lines) {
    if (current == nullptr || line.step != current->step) {
      EXPECT_EQ(line.type, LineType::open) << "step " << line.step << " does not begin with "
                                           << "its opening line, or is not in one piece";
      EXPECT_FALSE(seen.contains(line.step)) << "step " << line.step << " is in two pieces";
      if (current != nullptr && !seen[current->step]) ++counts.unfinished;
      const std::optional<std::size_t> number = step_number_of(line.step);
      EXPECT_TRUE(number && (!previous || *number > *previous))
          << "step " << line.step << " after step " << (previous ? *previous : 0);
      previous = number;
      seen[line.step] = false;
      ++steps_of[line.folder];
      current = &line;
      continue;
    }
    EXPECT_FALSE(seen[line.step]) << "a line of step " << line.step << " after its closing line";
    EXPECT_NE(line.type, LineType::open) << "step " << line.step << " opened twice";
    EXPECT_EQ(line.folder, current->folder) << "step " << line.step << " in two folders";
    if (line.type == LineType::close) seen[line.step] = true;
  }
  if (current != nullptr && !seen[current->step]) ++counts.unfinished;
  return steps_of;
}

// --undo until it has nothing left, within the folder's steps and a margin; what it printed.
std::string undo_to_the_end(const std::string& folder, std::size_t steps, const fs::path& record) {
  std::string told;
  for (std::size_t calls = 0;; ++calls) {
    if (calls > steps + 2) {
      ADD_FAILURE() << "--undo does not end in " << folder << ":\n" << told;
      return told;
    }
    const ProgramResult undo = run_hangarwright({"-C", folder, "--undo"});
    told += "[status " + std::to_string(undo.status) + "] " + undo.out + undo.err;
    EXPECT_EQ(undo.status, 0) << undo.out << undo.err << "the record:\n" << read_text(record);
    if (undo.out.find("nothing left to undo") != std::string::npos ||
        undo.out.find("nothing to undo") != std::string::npos) {
      return told;
    }
  }
}

// Points the record of every program started into a folder of its own while it lives.
class StateAt {
 public:
  explicit StateAt(const fs::path& path) : previous_(std::getenv("XDG_STATE_HOME")) {
    ::setenv("XDG_STATE_HOME", path.c_str(), 1);
  }
  ~StateAt() { ::setenv("XDG_STATE_HOME", previous_.c_str(), 1); }
  StateAt(const StateAt&) = delete;
  StateAt& operator=(const StateAt&) = delete;

 private:
  std::string previous_;
};

struct Shape {
  std::size_t copies;
  bool one_folder;
};

void trial(const Shape& shape, unsigned seed, TrialCounts& counts) {
  std::mt19937 random(seed);
  const fs::path root = make_temporary_folder("hangarwright-copies");
  const fs::path state = root / "state";
  fs::create_directories(state);
  StateAt state_at(state);
  const std::size_t folder_count =
      shape.one_folder ? 1 : std::max<std::size_t>(2, shape.copies / 2);
  std::vector<std::unique_ptr<MissionFolder>> folders;
  for (std::size_t i = 0; i < folder_count; ++i)
    folders.push_back(std::make_unique<MissionFolder>());
  std::vector<std::map<std::string, Bytes>> originals;
  for (const auto& folder : folders) originals.push_back(folder->snapshot());

  // A run lasts some milliseconds, longer while it waits for another copy's step.
  const auto longest = std::chrono::microseconds(4000 + 2500 * shape.copies);
  std::vector<Copy> copies(shape.copies);
  for (std::size_t i = 0; i < copies.size(); ++i) {
    copies[i].folder = folders[i % folder_count]->path().string();
    for (int r = 0; r < 3; ++r) {
      copies[i].runs.push_back(random_run(random));
      std::optional<Kill> kill;
      if (std::uniform_int_distribution<int>(0, 2)(random) == 0) {
        kill = Kill{std::chrono::microseconds(
            std::uniform_int_distribution<long>(0, longest.count())(random))};
        // A line is some 60 to 90 bytes; a step up to 38 lines.
        if (std::uniform_int_distribution<int>(0, 1)(random) == 0) {
          kill->after *= 4;
          kill->grown = std::uniform_int_distribution<std::uintmax_t>(1, 38 * 75)(random);
        }
      }
      copies[i].kills.push_back(kill);
    }
  }
  const fs::path record = state / "hangarwright" / "changes.tsv";
  run_copies(copies, root.string(), record, counts);

  const std::string text = read_text(record);
  const std::map<std::string, std::size_t> steps = check_record(text, counts);
  for (std::size_t i = 0; i < folder_count; ++i) {
    const std::string path = folders[i]->path().string();
    const std::string told =
        undo_to_the_end(path, steps.contains(path) ? steps.at(path) : 0, record);
    EXPECT_TRUE(folders[i]->snapshot() == originals[i])
        << path << " is not as it was; the record:\n"
        << text << "the undos:\n"
        << told;
  }
  while (!folders.empty()) folders.pop_back();  // each gives back the folder it came from
  std::error_code ignored;
  fs::remove_all(root, ignored);
}

class Copies : public ::testing::TestWithParam<Shape> {};

TEST_P(Copies, EveryLineWholeAndUndoGivesBackEveryByte) {
  const Shape shape = GetParam();
  const char* more = std::getenv("HW_COPIES_TRIALS");
  const unsigned trials = more != nullptr ? static_cast<unsigned>(std::stoul(more)) : 2;
  const unsigned base = ::testing::GTEST_FLAG(random_seed) != 0
                            ? static_cast<unsigned>(::testing::GTEST_FLAG(random_seed))
                            : 1;
  TrialCounts counts;
  for (unsigned t = 0; t < trials; ++t) {
    const unsigned seed =
        base + static_cast<unsigned>(shape.copies * 100000 + (shape.one_folder ? 0 : 50000)) + t;
    SCOPED_TRACE("seed " + std::to_string(seed));
    trial(shape, seed, counts);
    if (::testing::Test::HasFailure()) return;
  }
  std::cout << shape.copies << " copies, " << (shape.one_folder ? "one folder" : "several folders")
            << ": " << trials << " trials, " << counts.runs << " runs, " << counts.killed
            << " killed, " << counts.unfinished << " steps stopped part-way, " << counts.torn
            << " lines torn\n";
  EXPECT_GT(counts.killed, 0u) << "no kill landed while a copy ran";
}

INSTANTIATE_TEST_SUITE_P(Shapes, Copies,
                         ::testing::Values(Shape{2, true}, Shape{2, false}, Shape{4, true},
                                           Shape{4, false}, Shape{8, true}, Shape{8, false}),
                         [](const ::testing::TestParamInfo<Shape>& shape) {
                           return std::to_string(shape.param.copies) + "_copies_" +
                                  (shape.param.one_folder ? "one_folder" : "several_folders");
                         });

}  // namespace
}  // namespace hw::test
