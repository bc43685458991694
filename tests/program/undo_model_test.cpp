// Undo and redo against a reference model (support/step_model.hpp): seeded random sequences of
// edits, batches, randomizes, tractor beams, restores, undos and redos over four missions, with
// files changed from outside, failing writes, kills between a line and its write and trims. After
// each operation the files, --history and what --undo --dry-run and --redo --dry-run announce must
// be the model's. The commands run in-process as the program runs them, one run each, on the
// file seam.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <random>

#include "missions/catalogue.hpp"
#include "missions/mission_file.hpp"
#include "program/record_commands.hpp"
#include "program/undo_redo.hpp"
#include "shell/confirm_and_write.hpp"
#include "support/faulty_files.hpp"
#include "support/file_text.hpp"
#include "support/mission_folder.hpp"
#include "support/step_model.hpp"
#include "text/quoted_argument.hpp"

namespace hw::test {
namespace {

// SIGKILL, in-process: nothing after it runs, not even the end of the batch.
struct Killed {};

// Files are looked up by name throughout, in the model and in these targets, so the names must
// differ. With just four of them, steps often touch the same file, which is where undo has to pass
// over or refuse something.
const std::vector<MissionTarget> targets = {campaign_target(1, 1), campaign_target(1, 2),
                                            campaign_target(1, 3), campaign_target(1, 4)};
// A draw may equal what a file already holds, so changes that alter nothing are part of the
// sequences too.
constexpr ShipSetting settings[] = {
    {tie_fighter, 0}, {tie_interceptor, 0}, {tie_bomber, 1}, {tie_defender, 1}, {tie_advanced, 0}};

// In `shape` a '0' stands for any digit and other characters stand for themselves: "00:00:00"
// matches "01:02:03". Text too short for the shape does not match.
bool digits_at(const std::string& text, std::size_t at, std::string_view shape) {
  if (at + shape.size() > text.size()) return false;
  for (std::size_t i = 0; i < shape.size(); ++i) {
    const char c = text[at + i];
    if (shape[i] == '0' ? (c < '0' || c > '9') : c != shape[i]) return false;
  }
  return true;
}

// `line` without its times ("2026-12-25 01:02:03 +00:00", "(01:02:03)", ...) and the blanks
// before them.
std::string without_times(const std::string& line) {
  // At each position a time is looked for first, and a character is copied when none is found.
  // "done (01:02:03) here" becomes "done here": the bracket goes with the time, and the blank
  // before it is dropped.
  std::string plain;
  for (std::size_t at = 0; at < line.size();) {
    const bool open = line[at] == '(';
    const std::size_t start = at + (open ? 1 : 0);
    std::size_t end = start;
    // The date is optional, and a date with no time of day after it is not taken out: `end` has
    // moved, but `at` has not, so the text is copied as usual.
    if (digits_at(line, end, "0000-00-00 ")) end += 11;
    if (digits_at(line, end, "00:00:00")) {
      end += 8;
      // The zeros match any digit, so an offset such as +02:00 is removed as well.
      if (digits_at(line, end, " +00:00") || digits_at(line, end, " -00:00")) end += 7;
      // A closing bracket is taken only if the opening one was; otherwise it belongs to the
      // surrounding text and stays.
      if (open && end < line.size() && line[end] == ')') ++end;
      while (!plain.empty() && plain.back() == ' ') plain.pop_back();
      at = end;
      continue;
    }
    plain += line[at++];
  }
  // Blanks run together.
  std::string single;
  // Leading blanks go too, so indentation is not compared.
  for (const char c : plain) {
    if (c == ' ' && (single.empty() || single.back() == ' ')) continue;
    single += c;
  }
  return single;
}

// A command's lines without their times; the lines that say which record was read, and why a
// redo has nothing, left out.
std::vector<std::string> plain_lines(const std::string& text, bool skip_first = false) {
  std::vector<std::string> lines;
  // Only text ended by a newline counts as a line; a last piece without one is left out.
  for (std::size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) {
    std::string line = text.substr(at, end - at);
    if (line.starts_with("(the record")) continue;
    line = without_times(line);
    if (const std::size_t why = line.find("': ");
        line.starts_with("nothing to redo") && why != std::string::npos) {
      // Keeps the closing quote and cuts the colon and the reason after it.
      line.resize(why + 1);
    }
    lines.push_back(line);
  }
  // The first line is dropped after the filtering above, so a line about the record does not count
  // as the first.
  if (skip_first && !lines.empty()) lines.erase(lines.begin());
  return lines;
}

// Runs the real commands and the model side by side on one temporary folder. Each operation is
// carried out by the program first and then told to model_, and check() compares the two. All
// choices come from random_, so a seed repeats its sequence as long as the order of the draws is
// unchanged; an added or moved pick() gives other sequences for the same seed.
class Sequence {
 public:
  // The model starts from what the fresh files hold. Its folder is set after the assignment, which
  // would otherwise overwrite it, and is quoted because the expected lines are compared with the
  // program's text.
  explicit Sequence(unsigned seed) : random_(seed) {
    files_.syncs = false;
    for (const MissionTarget& t : targets) {
      initial_[std::string(t.file_name)] = read_ship_setting(files_, t.file_name, t.craft_position);
    }
    model_ = StepModel(initial_);
    model_.folder = hw::quoted(here_);
  }

  void step(int operation);
  // The program and the model agree, after `what`.
  void check(const std::string& what);
  // --undo until it has nothing left, within as many calls as there are steps.
  void undo_to_the_end();

 private:
  // `n` must not be 0: n - 1 would wrap round to the largest value and the result would be out of
  // range for the caller.
  std::size_t pick(std::size_t n) {
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_);
  }
  std::vector<ModelWrite> some_writes(bool alike, bool beams);
  void change(RunKind kind, const std::vector<ModelWrite>& writes, bool beams,
              std::optional<std::size_t> stop_at, bool killed);
  CommandOutput command(bool undo, bool dry_run, std::optional<std::size_t> kill_at);
  void undo_or_redo(bool undo, bool kill);
  void restore();
  void trim();

  // here_ and record_path_ are initialised from folder_, so it has to be declared before them.
  MissionFolder folder_;
  std::string here_ = folder_.path().string();
  std::string record_path_ = (folder_.path() / "state" / "changes.tsv").string();
  FaultyFileSystem files_;
  std::mt19937 random_;
  std::map<std::string, ShipSetting> initial_;
  // A placeholder, replaced in the constructor once the files have been read.
  StepModel model_{{}};
  std::optional<ChangeRecord> session_;  // the menus' record, kept over several changes
};

// Picks one to four different files. They are sorted by name because change() passes them to
// write_batch in this order and `stop_at` is a position in it. With `alike` they share one
// setting.
std::vector<ModelWrite> Sequence::some_writes(bool alike, bool beams) {
  std::vector<MissionTarget> chosen = targets;
  std::shuffle(chosen.begin(), chosen.end(), random_);
  chosen.resize(1 + pick(chosen.size()));
  std::sort(chosen.begin(), chosen.end(), [](const MissionTarget& a, const MissionTarget& b) {
    return a.file_name < b.file_name;
  });
  const ShipSetting one = settings[pick(std::size(settings))];
  std::vector<ModelWrite> writes;
  for (const MissionTarget& t : chosen) {
    const std::string name(t.file_name);
    ShipSetting after = alike ? one : settings[pick(std::size(settings))];
    // A beam change leaves the craft alone, so the craft expected afterwards is the one the model
    // has now. This overrides the drawn setting.
    if (beams) after = {model_.files().at(name).craft, 1};
    writes.push_back({name, after});
  }
  return writes;
}

void Sequence::change(RunKind kind, const std::vector<ModelWrite>& writes, bool beams,
                      std::optional<std::size_t> stop_at, bool killed) {
  // About half the changes go on with the open record and the rest start a new one, so both a long
  // session and separate runs are covered. emplace destroys the old record before it makes the new
  // one.
  if (!session_ || pick(2) == 0) session_.emplace(files_, record_path_, here_);
  std::vector<MissionTarget> chosen;
  for (const ModelWrite& write : writes) {
    chosen.push_back(*std::find_if(targets.begin(), targets.end(), [&](const MissionTarget& t) {
      return t.file_name == write.file;
    }));
  }
  // The hook runs before a file step: 0 lets it go ahead, an errno value makes it fail, and Killed
  // leaves at once. It matches the mission file at `stop_at` by name, so writes to the record
  // pass. With stop_at 2, the first two files are written and the third is not.
  files_.before_step = [&](FileStep step, std::string_view file) {
    if (!stop_at || step != FileStep::write || file != writes[*stop_at].file) return 0;
    if (killed) throw Killed{};
    return EIO;
  };
  // Opens the step that the writes of the batch below belong to.
  session_->begin_step(kind);
  try {
    write_batch(chosen, *session_, [&](const MissionTarget& t) {
      const auto write = std::find_if(writes.begin(), writes.end(),
                                      [&](const ModelWrite& w) { return w.file == t.file_name; });
      if (beams) {
        write_beam_flag(files_, t.file_name, t.craft_position, 1, *session_);
      } else {
        write_ship_setting(files_, t.file_name, t.craft_position, write->after.craft,
                           write->after.beam, *session_);
      }
    });
    // Reached when no exception came out, which is wrong if a failure was asked for.
    EXPECT_FALSE(stop_at) << "the failing write was not met";
  } catch (const MissionFileError& error) {
    // An error is expected for the EIO case alone; a kill has to arrive as Killed.
    EXPECT_TRUE(stop_at && !killed) << error.what();
  } catch (const Killed&) {
    session_.reset();  // the program is gone, and its lock with it
  }
  // The hook refers to locals of this call and must not outlive it.
  files_.before_step = nullptr;
  // Told last, with the same stopping point, so that the model can leave the same files unwritten.
  model_.change(kind, writes, stop_at, killed);
}

// Runs one undo or redo as a run of its own, with a new record object. A dry run gets the
// default-made record in place of the one tied to record_path_, and its text is read straight from
// the file.
CommandOutput Sequence::command(bool undo, bool dry_run, std::optional<std::size_t> kill_at) {
  std::size_t writes = 0;
  files_.before_step = [&](FileStep step, std::string_view file) {
    // Writes to the record are excluded before the count is touched, so `kill_at` counts mission
    // files alone. With kill_at 1 the first file is written and the kill comes before the second.
    if (kill_at && step == FileStep::write && file != record_path_ && writes++ == *kill_at) {
      throw Killed{};
    }
    return 0;
  };
  ChangeRecord keeping(files_, record_path_, here_);
  ChangeRecord none;
  ChangeRecord& record = dry_run ? none : keeping;
  const std::string text = dry_run ? read_text(record_path_) : record.text();
  CommandOutput output;
  try {
    output = undo ? undo_last_step(files_, {text, record_path_}, here_, record, dry_run)
                  : redo_last_undo(files_, {text, record_path_}, here_, record, dry_run);
  } catch (const Killed&) {
    // No real result exists after a kill; -1 tells the caller that it happened, and the text stays
    // empty.
    output.status = -1;
  }
  files_.before_step = nullptr;
  return output;
}

void Sequence::undo_or_redo(bool undo, bool kill) {
  int status = 0;
  // The kill lands on one of the files the command writes, if it writes any.
  StepModel preview = model_;
  // A dry run on a copy tells how many files would be written without moving the model on.
  const std::vector<std::string> plan =
      undo ? preview.undo(true, std::nullopt, status) : preview.redo(true, std::nullopt, status);
  const auto to_write =
      static_cast<std::size_t>(std::count_if(plan.begin(), plan.end(), [](const std::string& line) {
        return line.find(": would be ") != std::string::npos;
      }));
  std::optional<std::size_t> kill_at;
  // With nothing to write there is no place for a kill, and the command runs to its end as usual.
  if (kill && to_write > 0) kill_at = pick(to_write);
  const CommandOutput output = command(undo, false, kill_at);
  const std::vector<std::string> expected =
      undo ? model_.undo(false, kill_at, status) : model_.redo(false, kill_at, status);
  // A killed command has no output to compare. The model has been given the same kill_at, so
  // check() still finds any difference in the files.
  if (kill_at) {
    EXPECT_EQ(output.status, -1) << "not killed";
    return;
  }
  EXPECT_EQ(plain_lines(output.text), expected) << output.text;
  EXPECT_EQ(output.status, status) << output.text;
}

void Sequence::restore() {
  std::vector<ModelWrite> writes;
  for (const MissionTarget& t : targets) {
    const std::string name(t.file_name);
    // Files already at their default are left out, since restoring them writes nothing.
    if (model_.files().at(name) != default_setting(t)) writes.push_back({name, default_setting(t)});
  }
  ChangeRecord record(files_, record_path_, here_);
  const CommandOutput output = restore_defaults(files_, record, false);
  EXPECT_EQ(output.status, 0) << output.text;
  // When all four are at their defaults no step is expected, and the model must not get an empty
  // one.
  if (!writes.empty()) model_.change(RunKind::restore, writes);
}

void Sequence::trim() {
  const std::string text = read_text(record_path_);
  if (text.empty()) return;
  // Asks for the newest one to six steps. The size limit is 2^30 bytes, far above what these
  // records reach, so the number of steps is what decides.
  const std::string kept = newest_steps(text, 1 + pick(6), std::size_t{1} << 30);
  // The stream is a temporary, closed at the end of this statement, so the trimmed text is on disk
  // before the record is read again.
  std::ofstream(record_path_, std::ios::binary | std::ios::trunc) << kept;
  std::set<std::size_t> numbers;
  for (const RecordLine& line : read_record(kept).lines) {
    numbers.insert(*step_number_of(line.step));
  }
  // Every undo and redo kept is kept with the steps it names.
  for (const RecordLine& line : read_record(kept).lines) {
    for (const std::string& of : line.of) EXPECT_TRUE(numbers.contains(*step_number_of(of))) << of;
  }
  // The model is told which step numbers survived, rather than working out the trimming itself.
  model_.trimmed(numbers);
}

// One roll in 100 picks the operation, and each bound less the one before it is its share: undo
// has 43 to 62, so 20 in 100, and redo 63 to 74, so 12. `name` is drawn for every operation, used
// or not.
void Sequence::step(int operation) {
  const std::size_t roll = pick(100);
  const std::string name(targets[pick(targets.size())].file_name);
  if (roll < 16) {
    change(RunKind::edit, {{name, settings[pick(std::size(settings))]}}, false, {}, false);
  } else if (roll < 26) {
    change(RunKind::edit, some_writes(true, false), false, {}, false);
  } else if (roll < 33) {
    change(RunKind::randomize, some_writes(false, false), false, {}, false);
  } else if (roll < 38) {
    change(RunKind::beams, some_writes(true, true), true, {}, false);
  } else if (roll < 43) {
    restore();
  } else if (roll < 63) {
    undo_or_redo(true, false);
  } else if (roll < 75) {
    undo_or_redo(false, false);
  } else if (roll < 80) {
    const ShipSetting now = settings[pick(std::size(settings))];
    const MissionTarget& t =
        *std::find_if(targets.begin(), targets.end(),
                      [&](const MissionTarget& x) { return x.file_name == name; });
    // Changed behind the program's back, with no line in the record. Positions count from 1 and
    // the beam is four bytes after the craft: at position 509 they are bytes 508 and 512.
    Bytes bytes = folder_.read(name);
    bytes.at(static_cast<std::size_t>(t.craft_position - 1)) = now.craft;
    bytes.at(static_cast<std::size_t>(t.craft_position + 3)) = now.beam;
    folder_.write(name, bytes);
    model_.outside(name, now);
  } else if (roll < 86) {
    const std::vector<ModelWrite> writes = some_writes(true, false);
    // Rolls 80 to 82 fail with an error, 83 to 85 are kills.
    const bool killed = roll >= 83;
    change(RunKind::edit, writes, false, pick(writes.size()), killed);
  } else if (roll < 91) {
    undo_or_redo(true, true);
  } else if (roll < 95) {
    undo_or_redo(false, true);
  } else {
    trim();
  }
  check("operation " + std::to_string(operation) + " (roll " + std::to_string(roll) + ")");
}

void Sequence::check(const std::string& what) {
  SCOPED_TRACE(what);
  for (const MissionTarget& t : targets) {
    const std::string name(t.file_name);
    EXPECT_EQ(read_ship_setting(files_, t.file_name, t.craft_position), model_.files().at(name))
        << name;
  }
  // No record exists until something has been recorded; there is then no history to compare.
  if (!std::filesystem::exists(record_path_)) return;
  const std::string text = read_text(record_path_);
  EXPECT_EQ(plain_lines(history_of({text, record_path_}, here_).text, true), model_.history());
  int status = 0;
  // The announcements are worked out on a copy, so that checking cannot change what the next
  // operation starts from.
  StepModel copy = model_;
  EXPECT_EQ(plain_lines(command(true, true, std::nullopt).text),
            copy.undo(true, std::nullopt, status));
  EXPECT_EQ(plain_lines(command(false, true, std::nullopt).text),
            copy.redo(true, std::nullopt, status));
}

void Sequence::undo_to_the_end() {
  // Lets go of the menus' record, so that the undos that follow are separate runs.
  session_.reset();
  const std::size_t steps = model_.recorded_steps();
  // The limit turns an undo that makes no progress into a failure instead of an endless loop.
  // Program and model are compared at each call, including the last one, which says that nothing
  // is left.
  for (std::size_t calls = 0;; ++calls) {
    ASSERT_LE(calls, steps + 1) << "--undo does not end";
    int status = 0;
    const CommandOutput output = command(true, false, std::nullopt);
    EXPECT_EQ(plain_lines(output.text), model_.undo(false, std::nullopt, status)) << output.text;
    if (output.text.find("nothing left to undo") != std::string::npos ||
        output.text.find("nothing to undo") != std::string::npos) {
      return;
    }
  }
}

// 300 sequences in four shards (12 on Windows, where the rest run on POSIX), so that they run side
// by side; HW_MODEL_SEQUENCES runs more in each (and --gtest_random_seed=N starts them elsewhere).
class UndoModel : public ::testing::TestWithParam<unsigned> {};

TEST_P(UndoModel, SeededSequencesAgreeWithTheModel) {
  // A seed of 0 means that none was given, and the sequences then start from 1, the same on each
  // run.
  const unsigned base = ::testing::GTEST_FLAG(random_seed) != 0
                            ? static_cast<unsigned>(::testing::GTEST_FLAG(random_seed))
                            : 1;
  const char* count = std::getenv("HW_MODEL_SEQUENCES");
#ifdef _WIN32
  constexpr unsigned shard = 3;  // under Wine a file operation costs many times more
#else
  constexpr unsigned shard = 75;
#endif
  const unsigned sequences = count != nullptr ? static_cast<unsigned>(std::stoul(count)) : shard;
  // Shards are a million seeds apart, so their ranges do not meet: with base 1, shard 2 runs seeds
  // 2000001 to 2000075.
  const unsigned first = base + GetParam() * 1000000;
  for (unsigned seed = first; seed < first + sequences; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Sequence sequence(seed);
    for (int operation = 0; operation < 24; ++operation) {
      sequence.step(operation);
      // After a first difference the program and the model are no longer in the same state, and
      // further comparisons would only repeat it. The seed in the trace is enough to run the
      // sequence again.
      if (::testing::Test::HasFailure()) return;
    }
    sequence.undo_to_the_end();
    if (::testing::Test::HasFailure()) return;
  }
}

// The values are the shard numbers, multiplied into the first seed of each.
INSTANTIATE_TEST_SUITE_P(Shards, UndoModel, ::testing::Values(0u, 1u, 2u, 3u));

}  // namespace
}  // namespace hw::test
