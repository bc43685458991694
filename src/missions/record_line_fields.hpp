// The pieces the record's lines are read with: fields, escapes, numbers, times, one line.
#pragma once

#include <array>
#include <charconv>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "missions/record_lines.hpp"

namespace hw {

// The field's text, or none when it is empty, has a broken escape or a byte no line of ours holds.
std::optional<std::string> unescaped(std::string_view field);

// A number of the type's range written in plain digits, or none.
template <typename Number>
std::optional<Number> number_in(std::string_view field) {
  Number value{};
  if (field.empty() || field.front() < '0' || field.front() > '9') return std::nullopt;
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  if (error != std::errc() || end != field.data() + field.size()) return std::nullopt;
  return value;
}

// The fields of one line, split at its tabs; no line of ours has more than `most`, and a line with
// more has `count` one past it.
struct Fields {
  static constexpr std::size_t most = 12;
  std::array<std::string_view, most + 1> at{};
  std::size_t count = 0;
  std::size_t size() const { return count; }
  std::string_view front() const { return at[0]; }
  std::string_view back() const { return at[count - 1]; }
  std::string_view operator[](std::size_t i) const { return at[i]; }
  const std::string_view* from(std::size_t i) const { return &at[i]; }
};
Fields fields_of(std::string_view line);

// 2026-12-23T20:15:02Z, a real date and time of day.
bool is_utc_time(std::string_view time);

// The key of a run of the older formats.
std::string older_run_key(std::string_view run);

// One line without its line end; none when it is not whole and well-formed.
std::optional<RecordLine> parse_line(std::string_view text);

// Calls `visit(line, length)` with each line of `text` that ends in a line feed, oldest first,
// without it (and without the carriage return an editor may have put before it); a fragment
// without a line end is counted in `fragments`.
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

}  // namespace hw
