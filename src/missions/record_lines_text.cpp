// A record's text as a whole: its lines, its newest step, its trim.
#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "missions/record_line_fields.hpp"
#include "missions/record_lines.hpp"

namespace hw {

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

RecordReading read_record(std::string_view text) {
  RecordReading reading;
  // One pass to count the lines, so the lines are never moved as they grow.
  reading.lines.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')));
  for_each_line(
      text,
      [&](std::string_view line, std::size_t) {
        if (std::optional<RecordLine> read = parse_line(line)) {
          reading.lines.push_back(std::move(*read));
        } else {
          ++reading.skipped;
        }
      },
      &reading.skipped);
  return reading;
}

std::vector<RecordedChange> parse_record(std::string_view text) {
  const RecordReading reading = read_record(text);
  std::unordered_map<std::string_view, const RecordLine*> openings;
  std::vector<RecordedChange> changes;
  for (const RecordLine& line : reading.lines) {
    if (line.type == LineType::open) openings.try_emplace(line.step, &line);
    if (line.type != LineType::file) continue;
    const RecordLine* step = &line;
    if (!line.older_format) {
      const auto opening = openings.find(line.step);
      if (opening == openings.end()) continue;
      step = opening->second;
    }
    changes.push_back({line.time, line.step, line.folder, line.file, line.craft_position,
                       line.before, line.after, step->kind,
                       step->of.empty() ? std::string() : step->of.back()});
  }
  return changes;
}

namespace {

// Calls `visit` with the whole lines of `text` from the newest, until it returns true.
template <typename Visit>
void from_the_end(std::string_view text, Visit&& visit) {
  const std::size_t last = text.rfind('\n');
  if (last == std::string_view::npos) return;
  text = text.substr(0, last);
  for (;;) {
    const std::size_t start = text.rfind('\n');
    std::string_view line = start == std::string_view::npos ? text : text.substr(start + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (std::optional<RecordLine> read = parse_line(line); read && visit(*read)) return;
    if (start == std::string_view::npos) return;
    text = text.substr(0, start);
  }
}

}  // namespace

std::optional<std::size_t> newest_step_number(std::string_view text) {
  std::optional<std::size_t> number;
  from_the_end(text, [&](const RecordLine& line) {
    if (line.older_format) return false;
    number = step_number_of(line.step);
    return true;
  });
  return number;
}

std::size_t older_run_count(std::string_view text) {
  std::unordered_set<std::string> runs;
  for (const RecordLine& line : read_record(text).lines) {
    if (line.older_format) runs.insert(line.step);
  }
  return runs.size();
}

std::optional<std::string> newest_step_folder(std::string_view text) {
  std::optional<std::string> folder;
  from_the_end(text, [&](const RecordLine& line) {
    folder = line.folder;
    return true;
  });
  return folder;
}

namespace {

// A step of a record's text, for the trim.
struct TrimmedStep {
  std::size_t bytes = 0;
  std::vector<std::string> of;
  std::size_t last_line = 0;
  bool kept = false;
};

// The step at `s` with the steps it names that are not kept yet; none when it names one no longer
// recorded (an undo or a redo of it goes with it).
std::optional<std::vector<std::size_t>> group_of(
    std::size_t s, const std::vector<TrimmedStep>& steps,
    const std::unordered_map<std::string, std::size_t>& index) {
  std::vector<std::size_t> group = {s};
  for (const std::string& named : steps[s].of) {
    const auto found = index.find(named);
    if (found == index.end() || found->second == s) return std::nullopt;
    if (!steps[found->second].kept) group.push_back(found->second);
  }
  return group;
}

// Marks the steps kept: from the newest back (by its newest line: a run of the older formats may
// have gone on while others were written), each with the steps it names, while they fit. The
// newest is always kept. The bytes kept.
std::size_t keep_newest(std::vector<TrimmedStep>& steps,
                        const std::unordered_map<std::string, std::size_t>& index,
                        std::size_t max_steps, std::size_t max_bytes) {
  std::vector<std::size_t> newest_first(steps.size());
  for (std::size_t s = 0; s < steps.size(); ++s) newest_first[s] = s;
  std::sort(newest_first.begin(), newest_first.end(),
            [&](std::size_t a, std::size_t b) { return steps[a].last_line > steps[b].last_line; });
  std::size_t kept = 0;
  std::size_t bytes = 0;
  for (const std::size_t s : newest_first) {
    if (steps[s].kept) continue;
    const std::optional<std::vector<std::size_t>> group = group_of(s, steps, index);
    if (!group) continue;
    std::size_t size = 0;
    for (const std::size_t g : *group) size += steps[g].bytes;
    if (kept > 0 && (kept + group->size() > max_steps || bytes + size > max_bytes)) break;
    for (const std::size_t g : *group) steps[g].kept = true;
    kept += group->size();
    bytes += size;
  }
  return bytes;
}

}  // namespace

std::string newest_steps(std::string_view text, std::size_t max_steps, std::size_t max_bytes) {
  struct Line {
    std::string_view whole;  // with its line end
    std::size_t step;
  };
  std::vector<Line> lines;
  std::vector<TrimmedStep> steps;
  std::unordered_map<std::string, std::size_t> index;
  for_each_line(text, [&](std::string_view line, std::size_t length) {
    std::optional<RecordLine> read = parse_line(line);
    if (!read) return;
    const auto [at, added] = index.try_emplace(read->step, steps.size());
    if (added) steps.emplace_back();
    TrimmedStep& step = steps[at->second];
    step.bytes += length;
    step.last_line = lines.size();
    if (step.of.empty()) step.of = std::move(read->of);
    lines.push_back(
        {text.substr(static_cast<std::size_t>(line.data() - text.data()), length), at->second});
  });
  std::string result;
  result.reserve(keep_newest(steps, index, max_steps, max_bytes));
  for (const Line& line : lines) {
    if (steps[line.step].kept) result += line.whole;
  }
  return result;
}

}  // namespace hw
