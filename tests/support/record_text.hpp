// Record text for tests: lines of the older format, as the program wrote them before steps, and
// whole steps of today's.
#pragma once

#include <string>
#include <vector>

#include "missions/record_lines.hpp"

namespace hw::test {

// A field as the older format wrote it: backslashes, tabs and line ends escaped.
inline std::string older_field(const std::string& text) {
  std::string field;
  for (const char c : text) {
    if (c == '\\') {
      field += "\\\\";
    } else if (c == '\t') {
      field += "\\t";
    } else if (c == '\n') {
      field += "\\n";
    } else {
      field += c;
    }
  }
  return field;
}

// A line of the second older format (ten columns; `change.of_run` is the run an undo names).
inline std::string older_line(const RecordedChange& change) {
  static constexpr const char* words[] = {"edit", "randomize", "beams", "restore",
                                          "set",  "beam",      "undo",  "redo"};
  std::string line = change.time + "\t" + older_field(change.run) + "\t" +
                     older_field(change.folder) + "\t" + change.file + "\t" +
                     std::to_string(change.craft_position);
  for (const int number : {int{change.before.craft}, int{change.before.beam},
                           int{change.after.craft}, int{change.after.beam}}) {
    line += "\t" + std::to_string(number);
  }
  line += std::string("\t") + words[static_cast<int>(change.kind)];
  if (is_undo_or_redo(change.kind)) line += ":" + change.of_run;
  return line + "\n";
}

struct StepFile {
  std::string file;
  ShipSetting before;
  ShipSetting after;
  int craft_position = 509;
};

// A whole step of today's format: its opening line, a line per file, and (when `closed`) its
// closing line.
inline std::string step_text(const std::string& time, std::size_t number, const std::string& folder,
                             RunKind kind, const std::vector<StepFile>& files,
                             std::vector<std::string> of = {}, bool closed = true) {
  const std::string step = std::to_string(number);
  std::string text = record_line(opening_line(time, step, folder, kind, std::move(of)));
  for (const StepFile& file : files) {
    text += record_line(
        file_line(time, step, folder, file.file, file.craft_position, file.before, file.after));
  }
  if (closed) text += record_line(closing_line(time, step, folder));
  return text;
}

}  // namespace hw::test
