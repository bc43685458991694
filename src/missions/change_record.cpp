#include "missions/change_record.hpp"

#include <charconv>
#include <chrono>
#include <random>
#include <unordered_map>
#include <unordered_set>

#include "missions/mission_file_error.hpp"
#include "missions/record_location.hpp"

namespace hw {
namespace {

constexpr std::size_t column_count = 9;

void append_escaped(std::string& line, std::string_view field) {
  for (const char c : field) {
    switch (c) {
      case '\\':
        line += "\\\\";
        break;
      case '\t':
        line += "\\t";
        break;
      case '\n':
        line += "\\n";
        break;
      case '\r':
        line += "\\r";
        break;
      default:
        line += c;
    }
  }
}

std::optional<std::string> unescaped(std::string_view field) {
  std::string text;
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] != '\\') {
      text += field[i];
      continue;
    }
    if (++i == field.size()) return std::nullopt;
    switch (field[i]) {
      case '\\':
        text += '\\';
        break;
      case 't':
        text += '\t';
        break;
      case 'n':
        text += '\n';
        break;
      case 'r':
        text += '\r';
        break;
      default:
        return std::nullopt;
    }
  }
  return text;
}

template <typename Number>
std::optional<Number> number_in(std::string_view field) {
  Number value{};
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  if (error != std::errc() || end != field.data() + field.size()) return std::nullopt;
  return value;
}

// The fields of one line, split at its tabs.
std::vector<std::string_view> fields_of(std::string_view line) {
  std::vector<std::string_view> fields;
  for (;;) {
    const std::size_t tab = line.find('\t');
    fields.push_back(line.substr(0, tab));
    if (tab == std::string_view::npos) return fields;
    line.remove_prefix(tab + 1);
  }
}

std::optional<RecordedChange> parse_line(std::string_view line) {
  const std::vector<std::string_view> fields = fields_of(line);
  if (fields.size() != column_count) return std::nullopt;
  RecordedChange change;
  std::optional<std::string> texts[4];
  for (std::size_t i = 0; i < 4; ++i) {
    texts[i] = unescaped(fields[i]);
    if (!texts[i] || texts[i]->empty()) return std::nullopt;
  }
  change.time = *texts[0];
  change.run = *texts[1];
  change.folder = *texts[2];
  change.file = *texts[3];
  const auto position = number_in<int>(fields[4]);
  const auto old_craft = number_in<std::uint8_t>(fields[5]);
  const auto old_beam = number_in<std::uint8_t>(fields[6]);
  const auto new_craft = number_in<std::uint8_t>(fields[7]);
  const auto new_beam = number_in<std::uint8_t>(fields[8]);
  if (!position || !old_craft || !old_beam || !new_craft || !new_beam || *position < 1) {
    return std::nullopt;
  }
  change.craft_position = *position;
  change.before = {*old_craft, *old_beam};
  change.after = {*new_craft, *new_beam};
  return change;
}

// Calls `visit` with each complete line of `text` (without its line feed), oldest first.
template <typename Visit>
void for_each_line(std::string_view text, Visit&& visit) {
  for (std::size_t newline; (newline = text.find('\n')) != std::string_view::npos;) {
    visit(text.substr(0, newline + 1));
    text.remove_prefix(newline + 1);
  }
}

std::string folder_of(const std::string& path) {
  const std::size_t separator = path.find_last_of("/\\");
  return separator == std::string::npos ? std::string(".") : path.substr(0, separator);
}

}  // namespace

std::string record_line(const RecordedChange& change) {
  std::string line;
  for (const std::string* text : {&change.time, &change.run, &change.folder, &change.file}) {
    append_escaped(line, *text);
    line += '\t';
  }
  for (const int number : {change.craft_position, int{change.before.craft}, int{change.before.beam},
                           int{change.after.craft}, int{change.after.beam}}) {
    line += std::to_string(number);
    line += '\t';
  }
  line.back() = '\n';
  return line;
}

std::vector<RecordedChange> parse_record(std::string_view text) {
  std::vector<RecordedChange> changes;
  for_each_line(text, [&](std::string_view line) {
    line.remove_suffix(1);
    if (std::optional<RecordedChange> change = parse_line(line)) {
      changes.push_back(std::move(*change));
    }
  });
  return changes;
}

std::string newest_runs(std::string_view text, std::size_t max_runs, std::size_t max_bytes) {
  // The runs by their newest line, newest first, each with the bytes of its lines.
  std::vector<std::pair<std::string_view, std::size_t>> runs;
  std::unordered_map<std::string_view, std::size_t> index;
  std::vector<std::string_view> lines;
  for_each_line(text, [&](std::string_view line) { lines.push_back(line); });
  for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
    const std::vector<std::string_view> fields = fields_of(*line);
    if (fields.size() != column_count) continue;
    const auto [at, added] = index.try_emplace(fields[1], runs.size());
    if (added) runs.emplace_back(fields[1], 0);
    runs[at->second].second += line->size();
  }
  std::unordered_set<std::string_view> kept;
  std::size_t bytes = 0;
  for (const auto& [run, size] : runs) {
    if (kept.size() == max_runs || (!kept.empty() && bytes + size > max_bytes)) break;
    kept.insert(run);
    bytes += size;
  }
  std::string result;
  result.reserve(bytes);
  for (const std::string_view line : lines) {
    const std::vector<std::string_view> fields = fields_of(line);
    if (fields.size() == column_count && kept.contains(fields[1])) result += line;
  }
  return result;
}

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

std::string new_run_id() {
  std::random_device device;
  std::uint64_t id = device();
  id = (id << 32) ^ device();
  std::string text(16, '0');
  const auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), id, 16);
  text.resize(static_cast<std::size_t>(end - text.data()));
  return std::string(16 - text.size(), '0') + text;
}

std::optional<std::string> record_file_path() {
  const std::optional<std::string> folder = platform::record_folder();
  if (!folder) return std::nullopt;
  return platform::join_path(*folder, "changes.tsv");
}

ChangeRecord::ChangeRecord(FileSystem& files, std::optional<std::string> file_path, std::string run,
                           std::string folder)
    : files_(&files),
      keeping_(file_path ? Keeping::in_file : Keeping::no_place),
      path_(std::move(file_path).value_or(std::string())),
      run_(std::move(run)),
      folder_(std::move(folder)) {}

void ChangeRecord::fail(std::string action, const SystemError& error) const {
  throw MissionFileError(FailedFile::record, path_, std::move(action), error.reason);
}

void ChangeRecord::open() {
  if (keeping_ == Keeping::no_place) {
    throw MissionFileError(FailedFile::record, "", "no folder for the change record",
                           "the environment names none for " +
                               std::string(platform::record_location()) +
                               " (--no-record runs without it)");
  }
  if (const Status made = files_->make_private_folder(folder_of(path_)); !made.ok()) {
    fail("cannot make the record's folder", made.refusal());
  }
  Result<OpenFile> opened = files_->open_for_append(path_);
  if (!opened.ok()) fail("cannot open", opened.refusal());
  file_ = std::move(opened.value());
  const Result<FileFacts> examined = files_->examine(file_);
  if (!examined.ok()) fail("cannot examine", examined.refusal());
  if (static_cast<std::size_t>(examined.value().size) > trim_above_bytes) trim();
}

// Grown too long: keep the newest runs, written anew and renamed over the old record. A trim that
// cannot be made (on Windows another copy of the program may hold the record open) waits for a
// later run; the change is recorded all the same.
void ChangeRecord::trim() {
  const Result<std::string> text = files_->read_whole_file(path_);
  if (!text.ok()) return;
  const std::string kept = newest_runs(text.value(), kept_runs, trim_above_bytes / 2);
  // Closed first: Windows renames nothing over a file this run holds open.
  (void)files_->close(file_);
  (void)files_->replace_file(path_, kept);
  Result<OpenFile> opened = files_->open_for_append(path_);
  if (!opened.ok()) fail("cannot open", opened.refusal());
  file_ = std::move(opened.value());
}

void ChangeRecord::note(std::string_view file, int craft_position, ShipSetting before,
                        ShipSetting after) {
  if (keeping_ == Keeping::nothing) return;
  if (!file_.is_open()) open();
  const std::string line = record_line(
      {utc_time_now(), run_, folder_, std::string(file), craft_position, before, after});
  // One write of a whole line to a file open for appending: two programs at once never mix
  // within a line.
  if (const Status appended = files_->append(file_, line); !appended.ok()) {
    fail("cannot record the change to " + std::string(file) + ", so it was not made",
         appended.refusal());
  }
  unsynced_ = true;
}

void ChangeRecord::end_batch() {
  if (!unsynced_) return;
  unsynced_ = false;
  if (const Status synced = files_->sync(file_); !synced.ok()) {
    fail("cannot force the record to the disk", synced.refusal());
  }
}

}  // namespace hw
