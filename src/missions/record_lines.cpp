/*
 * Turns steps into the record's tab-separated lines and back. The builders opening_line(),
 * file_line() and closing_line() fill a RecordLine, and record_line() writes it out; parse_line()
 * splits a line and, by its first field, hands it to the reader of today's format or of the older
 * ones. Writing and reading share the marker, the end mark and the table of kinds, so a change to
 * one of these changes both. A reader that meets a bad field gives up the whole line.
 */
#include "missions/record_lines.hpp"

#include <charconv>

#include "missions/record_line_fields.hpp"

namespace hw {
namespace {

constexpr std::string_view marker = "hw2";
constexpr std::string_view end_mark = ";";

// The inverse of unescaped(): a raw tab would split the field, and a raw line feed the line. The
// backslash must be escaped too, or a folder such as C:\new would read back with a line feed in
// it.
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

// Each kind of step: its word in the record, and its name for a person (--history, JSON).
struct KindRow {
  RunKind kind;
  std::string_view word;
  std::string_view name;
};
// The words are read back from records: with one changed, lines that hold the old word no longer
// parse.
constexpr KindRow kind_rows[] = {
    {RunKind::edit, "edit", "edit"},
    {RunKind::set, "set", "set"},
    {RunKind::beam, "beam", "beam"},
    {RunKind::randomize, "randomize", "randomize"},
    {RunKind::beams, "beams", "tractor beams added"},
    {RunKind::restore, "restore", "restore defaults"},
    {RunKind::undo, "undo", "undo"},
    {RunKind::redo, "redo", "redo"},
};

const KindRow& row_of(RunKind kind) {
  for (const KindRow& row : kind_rows) {
    if (row.kind == kind) return row;
  }
  // Reached only by a kind with no row, which would then be written and shown as an edit; a new
  // RunKind needs its row above.
  return kind_rows[0];
}

std::string_view word_of(RunKind kind) {
  return row_of(kind).word;
}

std::optional<RunKind> kind_of(std::string_view word) {
  for (const KindRow& row : kind_rows) {
    if (row.word == word) return row.kind;
  }
  return std::nullopt;
}

// "14,12": the keys an undo or a redo names, each a step of today's format or an older run.
std::optional<std::vector<std::string>> steps_in(std::string_view field) {
  std::vector<std::string> steps;
  if (field == "-") return steps;
  for (;;) {
    const std::size_t comma = field.find(',');
    // An empty key, as in "14,,12" or after a final comma, refuses the whole list.
    const std::optional<std::string> key = unescaped(field.substr(0, comma));
    if (!key) return std::nullopt;
    steps.push_back(*key);
    if (comma == std::string_view::npos) return steps;
    field.remove_prefix(comma + 1);
  }
}

bool read_setting_fields(const std::string_view* fields, RecordLine& line) {
  const std::optional<std::string> file = unescaped(fields[0]);
  const auto position = number_in<int>(fields[1]);
  // The type sets the range: 256 does not fit a std::uint8_t, so number_in() gives none, as it
  // does for "-1".
  const auto old_craft = number_in<std::uint8_t>(fields[2]);
  const auto old_beam = number_in<std::uint8_t>(fields[3]);
  const auto new_craft = number_in<std::uint8_t>(fields[4]);
  const auto new_beam = number_in<std::uint8_t>(fields[5]);
  if (!file || !position || !old_craft || !old_beam || !new_craft || !new_beam || *position < 1 ||
      *position > highest_craft_position || !is_bare_mission_name(*file)) {
    return false;
  }
  line.file = *file;
  line.craft_position = *position;
  line.before = {*old_craft, *old_beam};
  line.after = {*new_craft, *new_beam};
  return true;
}

// A line of today's format: the marker, time, step, folder, what the line is, its fields and the
// end mark.
std::optional<RecordLine> parse_line_of_today(const Fields& fields) {
  constexpr std::size_t head = 5;
  // The size check comes first because fields[1] to fields[4] are read below without another. The
  // shortest line, a close, has exactly six: the five of the head and the end mark.
  if (fields.size() < head + 1 || fields.back() != end_mark) return std::nullopt;
  RecordLine line;
  std::optional<std::string> texts[3];
  for (std::size_t i = 0; i < 3; ++i) {
    texts[i] = unescaped(fields[i + 1]);
    if (!texts[i]) return std::nullopt;
  }
  line.time = std::move(*texts[0]);
  line.step = std::move(*texts[1]);
  line.folder = std::move(*texts[2]);
  if (!is_utc_time(line.time) || !step_number_of(line.step)) return std::nullopt;
  const std::string_view what = fields[4];
  // The fields between the head and the end mark: a file line of twelve has 12 - 5 - 1 = 6, which
  // are fields[5] to fields[10].
  const std::size_t extra = fields.size() - head - 1;
  if (what == "open" && extra == 2) {
    line.type = LineType::open;
    const std::optional<RunKind> kind = kind_of(fields[5]);
    std::optional<std::vector<std::string>> of = steps_in(fields[6]);
    // Equal means a mismatch: an undo or redo that names no steps, or another kind that names
    // some.
    if (!kind || !of || of->empty() == is_undo_or_redo(*kind)) return std::nullopt;
    line.kind = *kind;
    line.of = std::move(*of);
    return line;
  }
  if (what == "file" && extra == 6) {
    line.type = LineType::file;
    if (!read_setting_fields(fields.from(5), line)) return std::nullopt;
    return line;
  }
  if (what == "close" && extra == 0) {
    line.type = LineType::close;
    return line;
  }
  return std::nullopt;
}

// "undo:RUN" of the second format's last column.
bool read_older_kind(std::string_view field, RecordLine& line) {
  const std::string_view word = field.substr(0, field.find(':'));
  const std::optional<RunKind> kind = kind_of(word);
  if (!kind || (*kind != RunKind::edit && *kind != RunKind::randomize &&
                *kind != RunKind::restore && !is_undo_or_redo(*kind))) {
    return false;
  }
  line.kind = *kind;
  // Only an undo or a redo may carry a colon: "edit" passes, "edit:" is refused since its word is
  // 4 characters of 5.
  if (!is_undo_or_redo(*kind)) return word.size() == field.size();
  if (word.size() == field.size()) return false;
  const std::string_view run = field.substr(word.size() + 1);
  // The run is taken raw, not through unescaped(), so one with an escape is refused: its key would
  // not match the one parse_older_line() makes from the unescaped run.
  if (run.empty() || run.find('\\') != std::string_view::npos) return false;
  line.of = {older_run_key(run)};
  return true;
}

// A line of the older formats: nine columns, or ten with what the run was.
std::optional<RecordLine> parse_older_line(const Fields& fields) {
  if (fields.size() != 9 && fields.size() != 10) return std::nullopt;
  // `type` stays LineType::file, its default, and with nine columns `kind` stays edit.
  RecordLine line;
  line.older_format = true;
  const std::optional<std::string> time = unescaped(fields[0]);
  const std::optional<std::string> run = unescaped(fields[1]);
  const std::optional<std::string> folder = unescaped(fields[2]);
  if (!time || !run || !folder || !is_utc_time(*time)) return std::nullopt;
  line.time = *time;
  line.step = older_run_key(*run);
  line.folder = *folder;
  if (!read_setting_fields(fields.from(3), line)) return std::nullopt;
  if (fields.size() == 10 && !read_older_kind(fields[9], line)) return std::nullopt;
  return line;
}

}  // namespace

// The prefix keeps an older run named 14 apart from step "14", and its first letter makes
// step_number_of() give none.
std::string older_run_key(std::string_view run) {
  return "run-" + std::string(run);
}

std::optional<RecordLine> parse_line(std::string_view text) {
  const Fields fields = fields_of(text);
  if (fields.front() == marker) return parse_line_of_today(fields);
  return parse_older_line(fields);
}

std::optional<std::size_t> step_number_of(std::string_view step) {
  // No leading zero, so each number has one spelling: "014" would otherwise be a second key for
  // step 14. Zero itself is refused.
  if (step.empty() || step.front() == '0') return std::nullopt;
  return number_in<std::size_t>(step);
}

std::string record_line(const RecordLine& line) {
  std::string text;
  text.reserve(80 + line.folder.size() + line.file.size());  // one allocation for the line
  text += marker;
  for (const std::string* field : {&line.time, &line.step, &line.folder}) {
    text += '\t';
    append_escaped(text, *field);
  }
  switch (line.type) {
    case LineType::open: {
      text += "\topen\t";
      text += word_of(line.kind);
      text += '\t';
      if (line.of.empty()) text += '-';
      for (std::size_t i = 0; i < line.of.size(); ++i) {
        if (i > 0) text += ',';
        append_escaped(text, line.of[i]);
      }
      break;
    }
    case LineType::file:
      text += "\tfile\t";
      append_escaped(text, line.file);
      for (const int number : {line.craft_position, int{line.before.craft}, int{line.before.beam},
                               int{line.after.craft}, int{line.after.beam}}) {
        text += '\t';
        text += std::to_string(number);
      }
      break;
    case LineType::close:
      text += "\tclose";
      break;
  }
  text += '\t';
  text += end_mark;
  text += '\n';
  return text;
}

namespace {

RecordLine head_of(LineType type, std::string time, std::string step, std::string folder) {
  RecordLine line;
  line.type = type;
  line.time = std::move(time);
  line.step = std::move(step);
  line.folder = std::move(folder);
  return line;
}

}  // namespace

// `of` must name steps for an undo or a redo and be empty for other kinds, or the line written
// from it will not read back.
RecordLine opening_line(std::string time, std::string step, std::string folder, RunKind kind,
                        std::vector<std::string> of) {
  RecordLine line = head_of(LineType::open, std::move(time), std::move(step), std::move(folder));
  line.kind = kind;
  line.of = std::move(of);
  return line;
}

RecordLine file_line(std::string time, std::string step, std::string folder, std::string file,
                     int craft_position, ShipSetting before, ShipSetting after) {
  RecordLine line = head_of(LineType::file, std::move(time), std::move(step), std::move(folder));
  line.file = std::move(file);
  line.craft_position = craft_position;
  line.before = before;
  line.after = after;
  return line;
}

RecordLine closing_line(std::string time, std::string step, std::string folder) {
  return head_of(LineType::close, std::move(time), std::move(step), std::move(folder));
}

std::string_view run_kind_name(RunKind kind) {
  return row_of(kind).name;
}

}  // namespace hw
