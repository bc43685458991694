#include "missions/record_lines.hpp"

#include <charconv>
#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace hw {
namespace {

constexpr std::size_t old_column_count = 9;  // before each line said what its run was
constexpr std::size_t column_count = 10;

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

// The field's text, or none when it has a broken escape or a byte no line of ours holds.
std::optional<std::string> unescaped(std::string_view field) {
  std::string text;
  for (std::size_t i = 0; i < field.size(); ++i) {
    const char c = field[i];
    if (c == '\0' || c == '\r') return std::nullopt;
    if (c != '\\') {
      text += c;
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
  if (text.empty()) return std::nullopt;
  return text;
}

// A number of the type's range written in plain digits, or none.
template <typename Number>
std::optional<Number> number_in(std::string_view field) {
  Number value{};
  if (field.empty() || field.front() < '0' || field.front() > '9') return std::nullopt;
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

// 2026-12-23T20:15:02Z, digit for digit.
bool is_utc_time(std::string_view time) {
  constexpr std::string_view shape = "0000-00-00T00:00:00Z";
  if (time.size() != shape.size()) return false;
  for (std::size_t i = 0; i < shape.size(); ++i) {
    const bool digit = time[i] >= '0' && time[i] <= '9';
    if (shape[i] == '0' ? !digit : time[i] != shape[i]) return false;
  }
  return true;
}

constexpr std::string_view kind_words[] = {"edit", "randomize", "restore", "undo", "redo"};

std::string kind_field(const RecordedChange& change) {
  std::string field(kind_words[static_cast<std::size_t>(change.kind)]);
  if (change.kind == RunKind::undo || change.kind == RunKind::redo) field += ":" + change.of_run;
  return field;
}

bool read_kind(std::string_view field, RecordedChange& change) {
  const std::string_view word = field.substr(0, field.find(':'));
  for (std::size_t i = 0; i < std::size(kind_words); ++i) {
    if (word != kind_words[i]) continue;
    change.kind = static_cast<RunKind>(i);
    const bool names_run = change.kind == RunKind::undo || change.kind == RunKind::redo;
    if (!names_run) return word.size() == field.size();
    if (word.size() == field.size()) return false;
    change.of_run = std::string(field.substr(word.size() + 1));
    return !change.of_run.empty() && change.of_run.find('\\') == std::string::npos;
  }
  return false;
}

std::optional<RecordedChange> parse_line(std::string_view line) {
  const std::vector<std::string_view> fields = fields_of(line);
  if (fields.size() != column_count && fields.size() != old_column_count) return std::nullopt;
  RecordedChange change;
  std::optional<std::string> texts[4];
  for (std::size_t i = 0; i < 4; ++i) {
    texts[i] = unescaped(fields[i]);
    if (!texts[i]) return std::nullopt;
  }
  change.time = std::move(*texts[0]);
  change.run = std::move(*texts[1]);
  change.folder = std::move(*texts[2]);
  change.file = std::move(*texts[3]);
  const auto position = number_in<int>(fields[4]);
  const auto old_craft = number_in<std::uint8_t>(fields[5]);
  const auto old_beam = number_in<std::uint8_t>(fields[6]);
  const auto new_craft = number_in<std::uint8_t>(fields[7]);
  const auto new_beam = number_in<std::uint8_t>(fields[8]);
  if (!position || !old_craft || !old_beam || !new_craft || !new_beam || *position < 1 ||
      *position > highest_craft_position || !is_utc_time(change.time) ||
      !is_bare_mission_name(change.file)) {
    return std::nullopt;
  }
  if (fields.size() == column_count && !read_kind(fields[9], change)) return std::nullopt;
  change.craft_position = *position;
  change.before = {*old_craft, *old_beam};
  change.after = {*new_craft, *new_beam};
  return change;
}

// Calls `visit` with each line of `text` that ends in a line feed, oldest first, without it (and
// without the carriage return an editor may have put before it); a fragment without a line end
// is counted in `fragments`.
template <typename Visit>
void for_each_line(std::string_view text, Visit&& visit, std::size_t* fragments = nullptr) {
  for (std::size_t newline; (newline = text.find('\n')) != std::string_view::npos;) {
    std::string_view line = text.substr(0, newline);
    if (line.ends_with('\r')) line.remove_suffix(1);
    visit(line, newline + 1);
    text.remove_prefix(newline + 1);
  }
  if (fragments != nullptr && !text.empty()) ++*fragments;
}

}  // namespace

bool is_bare_mission_name(std::string_view name) {
  constexpr std::string_view tie = ".tie";
  if (name.size() <= tie.size() || name.size() > 8 + tie.size()) return false;
  const std::string_view stem = name.substr(0, name.size() - tie.size());
  for (const char c : stem) {
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (!letter && !(c >= '0' && c <= '9') && c != '_' && c != '-') return false;
  }
  for (std::size_t i = 0; i < tie.size(); ++i) {
    char c = name[stem.size() + i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != tie[i]) return false;
  }
  return true;
}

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
  line += kind_field(change);
  line += '\n';
  return line;
}

RecordReading read_record(std::string_view text) {
  RecordReading reading;
  for_each_line(
      text,
      [&](std::string_view line, std::size_t) {
        if (std::optional<RecordedChange> change = parse_line(line)) {
          reading.changes.push_back(std::move(*change));
        } else {
          ++reading.skipped;
        }
      },
      &reading.skipped);
  return reading;
}

std::vector<RecordedChange> parse_record(std::string_view text) {
  return read_record(text).changes;
}

std::string newest_runs(std::string_view text, std::size_t max_runs, std::size_t max_bytes) {
  // The runs by their newest line, newest first, each with the bytes of its lines. Only lines
  // that read are kept.
  struct Line {
    std::string_view whole;  // with its line end
    std::string run;
  };
  std::vector<Line> lines;
  for_each_line(text, [&](std::string_view line, std::size_t length) {
    if (std::optional<RecordedChange> change = parse_line(line)) {
      lines.push_back({text.substr(static_cast<std::size_t>(line.data() - text.data()), length),
                       std::move(change->run)});
    }
  });
  std::vector<std::pair<std::string_view, std::size_t>> runs;
  std::unordered_map<std::string_view, std::size_t> index;
  for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
    const auto [at, added] = index.try_emplace(line->run, runs.size());
    if (added) runs.emplace_back(line->run, 0);
    runs[at->second].second += line->whole.size();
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
  for (const Line& line : lines) {
    if (kept.contains(line.run)) result += line.whole;
  }
  return result;
}

}  // namespace hw
