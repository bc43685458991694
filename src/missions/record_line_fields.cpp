/*
 * Takes one record line apart: it cuts the line at its tabs, turns an escaped field back into its
 * text, and tests a time against a fixed shape and the calendar. Splitting comes before
 * unescaping, so a tab inside a field, written as \t, is not taken for a border. The split fields
 * are views into the caller's line, which must outlive them.
 */
#include "missions/record_line_fields.hpp"

#include <algorithm>

namespace hw {

std::optional<std::string> unescaped(std::string_view field) {
  // Most fields hold nothing to unescape, and are taken whole.
  const bool plain = std::none_of(field.begin(), field.end(),
                                  [](char c) { return c == '\\' || c == '\0' || c == '\r'; });
  if (plain) {
    if (field.empty()) return std::nullopt;
    return std::string(field);
  }
  std::string text;
  for (std::size_t i = 0; i < field.size(); ++i) {
    const char c = field[i];
    if (c == '\0' || c == '\r') return std::nullopt;
    if (c != '\\') {
      text += c;
      continue;
    }
    // Steps onto the character after the backslash; a field that ends in a lone backslash is
    // refused.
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

// The result has at least one field, even for an empty line, so front() and back() are valid on
// it.
Fields fields_of(std::string_view line) {
  Fields fields;
  for (;;) {
    const std::size_t tab = line.find('\t');
    fields.at[fields.count++] = line.substr(0, tab);
    if (tab == std::string_view::npos) return fields;
    if (fields.count == fields.at.size()) return fields;  // too many: never one of ours
    line.remove_prefix(tab + 1);
  }
}

namespace {

int two_digits(std::string_view text, std::size_t at) {
  return (text[at] - '0') * 10 + (text[at + 1] - '0');
}

bool is_leap(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int days_in(int year, int month) {
  constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && is_leap(year) ? 29 : days[month - 1];
}

}  // namespace

bool is_utc_time(std::string_view time) {
  constexpr std::string_view shape = "0000-00-00T00:00:00Z";
  if (time.size() != shape.size()) return false;
  for (std::size_t i = 0; i < shape.size(); ++i) {
    const bool digit = time[i] >= '0' && time[i] <= '9';
    if (shape[i] == '0' ? !digit : time[i] != shape[i]) return false;
  }
  const int year = two_digits(time, 0) * 100 + two_digits(time, 2);
  const int month = two_digits(time, 5);
  const int day = two_digits(time, 8);
  // The month is tested before days_in() indexes its table with it. 2026-02-29 is refused, as
  // February has 28 days in 2026.
  return year >= 1970 && month >= 1 && month <= 12 && day >= 1 && day <= days_in(year, month) &&
         two_digits(time, 11) <= 23 && two_digits(time, 14) <= 59 && two_digits(time, 17) <= 59;
}

}  // namespace hw
