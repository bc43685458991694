#include "missions/change_record.hpp"

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "missions/mission_file_error.hpp"
#include "missions/record_location.hpp"

namespace hw {
namespace {

std::string folder_of(const std::string& path) {
  const std::size_t separator = path.find_last_of("/\\");
  return separator == std::string::npos ? std::string(".") : path.substr(0, separator);
}

// How long the lock is tried quietly before the program says it is waiting.
constexpr auto quiet_wait = std::chrono::seconds(1);
constexpr auto retry_every = std::chrono::milliseconds(50);

}  // namespace

std::string utc_time_now() {
  using namespace std::chrono;
  const auto now = floor<seconds>(system_clock::now());
  const auto day = floor<days>(now);
  const year_month_day date{day};
  const hh_mm_ss time{now - day};
  // Formatted by hand: printf's machinery would be most of what a run maps in for this.
  std::string text = std::to_string(int{date.year()});
  const auto two_digits = [&text](long long value, char after) {
    text += static_cast<char>('0' + value / 10);
    text += static_cast<char>('0' + value % 10);
    text += after;
  };
  text += '-';
  two_digits(unsigned{date.month()}, '-');
  two_digits(unsigned{date.day()}, 'T');
  two_digits(time.hours().count(), ':');
  two_digits(time.minutes().count(), ':');
  two_digits(time.seconds().count(), 'Z');
  return text;
}

std::optional<std::string> record_file_path() {
  const std::optional<std::string> folder = platform::record_folder();
  if (!folder) return std::nullopt;
  return platform::join_path(*folder, "changes.tsv");
}

ChangeRecord::ChangeRecord(FileSystem& files, std::optional<std::string> file_path,
                           std::string folder)
    : files_(&files),
      keeping_(file_path ? Keeping::in_file : Keeping::no_place),
      path_(std::move(file_path).value_or(std::string())),
      folder_(std::move(folder)) {}

void ChangeRecord::begin_step(RunKind kind, std::vector<std::string> of) {
  kind_ = kind;
  of_ = std::move(of);
}

void ChangeRecord::fail(std::string action, const SystemError& error) const {
  throw MissionFileError(FailedFile::record, path_, std::move(action), error.reason);
}

void ChangeRecord::check() {
  if (keeping_ != Keeping::nothing && !file_.is_open()) open();
}

void ChangeRecord::open() {
  if (keeping_ == Keeping::no_place) {
    throw MissionFileError(FailedFile::record, "", "no folder for the change record",
                           "the environment names none for " +
                               std::string(platform::record_location()) +
                               " (--no-record runs without it)");
  }
  if (const Status made = files_->make_private_folder(folder_of(path_)); !made.ok()) {
    fail("cannot use the record's folder", made.refusal());
  }
  Result<OpenFile> opened = files_->open_for_append(path_);
  if (!opened.ok()) fail("cannot open", opened.refusal());
  file_ = std::move(opened.value());
}

// Another copy may have trimmed the record (a new file renamed over it) between the open and
// the lock: then the file held is no longer the record, and lines written to it would be lost.
void ChangeRecord::lock() {
  for (;;) {
    check();
    Result<bool> taken = files_->lock(file_, false);
    const auto waiting_since = std::chrono::steady_clock::now();
    while (taken.ok() && !taken.value() &&
           std::chrono::steady_clock::now() - waiting_since < quiet_wait) {
      std::this_thread::sleep_for(retry_every);
      taken = files_->lock(file_, false);
    }
    if (taken.ok() && !taken.value()) {
      if (wait_notice_) wait_notice_(true, path_);
      taken = files_->lock(file_, true);
      if (wait_notice_) wait_notice_(false, path_);
    }
    if (!taken.ok()) fail("cannot lock", taken.refusal());
    const Result<bool> same = files_->names_file(path_, file_);
    if (!same.ok()) fail("cannot examine", same.refusal());
    if (same.value()) break;
    (void)files_->close(file_);  // the old record, renamed over: nothing of ours is unwritten
  }
  locked_ = true;
}

void ChangeRecord::begin_batch() {
  if (keeping_ == Keeping::nothing || locked_) return;
  lock();
  std::int64_t size = record_size();
  if (static_cast<std::size_t>(size) > trim_above_bytes) {
    trim();
    size = record_size();
  }
  read_tail(size);
}

std::int64_t ChangeRecord::record_size() {
  const Result<FileFacts> examined = files_->examine(file_);
  if (!examined.ok()) fail("cannot examine", examined.refusal());
  return examined.value().size;
}

// The record's last bytes, read once: a line torn off by a full disk or a crash is ended, so it
// stays a line of its own, which readers skip, instead of swallowing the next line appended; and
// the newest step's number, which the next step follows. A record without a step of today's
// format is read whole, once: its older runs are numbered before the first step.
void ChangeRecord::read_tail(std::int64_t size) {
  newest_number_ = 0;
  if (size == 0) return;
  constexpr std::int64_t tail_bytes = 8192;  // past the longest line a folder's path makes
  const std::int64_t from = size > tail_bytes ? size - tail_bytes : 0;
  std::string tail(static_cast<std::size_t>(size - from), '\0');
  const std::span bytes(reinterpret_cast<std::uint8_t*>(tail.data()), tail.size());
  if (const Status read = files_->read_at(file_, from, bytes); !read.ok()) {
    fail("cannot read", read.refusal());
  }
  if (tail.back() != '\n') {
    if (const Status ended = files_->append(file_, "\n"); !ended.ok()) {
      fail("cannot end its torn last line", ended.refusal());
    }
    unsynced_ = true;
  }
  const std::string_view whole =
      from == 0 ? std::string_view(tail) : std::string_view(tail).substr(tail.find('\n') + 1);
  if (const std::optional<std::size_t> newest = newest_step_number(whole)) {
    newest_number_ = *newest;
    return;
  }
  const std::string all = from == 0 ? tail : read_all(size);
  newest_number_ = std::max(newest_step_number(all).value_or(0), older_run_count(all));
}

std::string ChangeRecord::read_all(std::int64_t size) {
  std::string contents(static_cast<std::size_t>(size), '\0');
  if (contents.empty()) return contents;
  const std::span bytes(reinterpret_cast<std::uint8_t*>(contents.data()), contents.size());
  if (const Status read = files_->read_at(file_, 0, bytes); !read.ok()) {
    fail("cannot read", read.refusal());
  }
  return contents;
}

std::string ChangeRecord::text() {
  if (keeping_ == Keeping::nothing) return {};
  begin_batch();
  return read_all(record_size());
}

// Grown too long: keep the newest steps, written anew and renamed over the old record under the
// lock, so no copy appends to the old one meanwhile. A trim that cannot be made waits for a
// later run; the change is recorded all the same.
void ChangeRecord::trim() {
  const std::string kept = newest_steps(read_all(record_size()), kept_steps, trim_above_bytes / 2);
  // Windows renames nothing over a file this run holds open: there it is closed first.
  if (!platform::renames_over_open_files) (void)files_->close(file_);
  if (!files_->replace_file(path_, kept).ok() && file_.is_open()) return;
  (void)files_->close(file_);
  locked_ = false;
  lock();
}

void ChangeRecord::append_line(const RecordLine& line, std::string_view failure) {
  // One write of a whole line to a file open for appending: two programs at once never mix
  // within a line.
  if (const Status appended = files_->append(file_, record_line(line)); !appended.ok()) {
    fail(std::string(failure), appended.refusal());
  }
  unsynced_ = true;
}

void ChangeRecord::open_step() {
  if (keeping_ == Keeping::nothing || !step_.empty()) return;
  begin_batch();
  const std::string step = std::to_string(newest_number_ + 1);
  append_line(opening_line(utc_time_now(), step, folder_, kind_, of_),
              "cannot record the start of a change, so it was not made");
  step_ = step;
  newest_number_ += 1;
}

void ChangeRecord::note(std::string_view file, int craft_position, ShipSetting before,
                        ShipSetting after) {
  if (keeping_ == Keeping::nothing) return;
  open_step();
  append_line(
      file_line(utc_time_now(), step_, folder_, std::string(file), craft_position, before, after),
      "cannot record the change to " + std::string(file) + ", so it was not made");
}

void ChangeRecord::end_batch() {
  const std::string step = std::exchange(step_, std::string());
  kind_ = RunKind::edit;
  of_.clear();
  if (!locked_) return;
  std::optional<MissionFileError> closing;
  if (!step.empty()) {
    try {
      append_line(closing_line(utc_time_now(), step, folder_), "cannot record the end of a change");
    } catch (const MissionFileError& error) {
      closing = error;
    }
  }
  locked_ = false;
  const bool unsynced = std::exchange(unsynced_, false);
  const Status synced = unsynced ? files_->sync(file_) : Status::done();
  const Status unlocked = files_->unlock(file_);
  if (closing) throw *closing;
  if (!synced.ok()) fail("cannot force the record to the disk", synced.refusal());
  if (!unlocked.ok()) fail("cannot unlock", unlocked.refusal());
}

}  // namespace hw
