#include "installs/prefix_registry.hpp"

#include <algorithm>
#include <tuple>

#include "text/ascii_case.hpp"

namespace hw::installs {
namespace {

void append_utf8(std::string& out, unsigned code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  const char lower = text::ascii_lower(c);
  return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

// A quoted string of the file from its opening quote: the text and where it ends. Wine writes a
// backslash as two, a quote as \" and a character outside ASCII as \x and its UTF-16 in hex.
std::pair<std::string, std::size_t> unquote(std::string_view line, std::size_t at) {
  std::string text;
  for (++at; at < line.size() && line[at] != '"'; ++at) {
    if (line[at] != '\\' || at + 1 == line.size()) {
      text += line[at];
      continue;
    }
    const char escaped = line[++at];
    if (escaped == 'x') {
      unsigned code = 0;
      int digits = 0;
      for (; digits < 4 && at + 1 < line.size() && hex_digit(line[at + 1]) >= 0; ++digits) {
        code = code * 16 + static_cast<unsigned>(hex_digit(line[++at]));
      }
      append_utf8(text, code);
    } else {
      text += escaped == 'n' ? '\n' : escaped == 't' ? '\t' : escaped;
    }
  }
  return {text, at};
}

// The start of the next line that opens a key ("[" at the start of a line), from `at` on, which
// is at the start of a line; the text's end when there is none.
std::size_t next_key(std::string_view text, std::size_t at) {
  while (at < text.size()) {
    const std::size_t bracket = text.find('[', at);
    if (bracket == std::string_view::npos) return text.size();
    if (bracket == 0 || text[bracket - 1] == '\n') return bracket;
    at = bracket + 1;
  }
  return text.size();
}

// True when the key path as the file writes it (backslashes doubled) is one of `wanted` (as
// written, in lower case) or below one, compared without unquoting it.
bool wanted_key(std::string_view written, const std::vector<std::string>& wanted) {
  for (const std::string& w : wanted) {
    if (written.size() < w.size()) continue;
    // Most keys part from every wanted one within a few letters: compared here, inline, as
    // the file's thousands of keys each are.
    std::size_t same = 0;
    while (same < w.size()) {
      const char c = written[same];
      const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
      if (lower != w[same]) break;
      ++same;
    }
    if (same < w.size()) continue;
    if (written.size() == w.size() || written.substr(w.size()).starts_with("\\\\")) return true;
  }
  return false;
}

// One string value line of a kept key ("name"="text", or @="text" for the default value).
void read_value(std::string_view line, std::vector<std::pair<std::string, std::string>>& values) {
  std::string name;
  std::size_t equals = 1;
  if (line.starts_with('"')) {
    std::tie(name, equals) = unquote(line, 0);
    ++equals;
  } else if (!line.starts_with("@=")) {
    return;
  }
  if (line.substr(equals, 2) != "=\"") return;  // not a string value
  values.emplace_back(text::ascii_lowered(name), unquote(line, equals + 1).first);
}

// One registry file: each "[key] time" line opens a key, each "name"="text" line below it is
// one of its string values (@ the default value); other kinds of value are left out. Only the
// keys wanted are unquoted: the lines of every other key are passed over to the next key.
void read_keys(std::string_view text, const std::vector<std::string>& wanted,
               std::map<std::string, std::vector<std::pair<std::string, std::string>>>& keys) {
  std::vector<std::pair<std::string, std::string>>* current = nullptr;
  for (std::size_t at = 0; at < text.size();) {
    if (current == nullptr && text[at] != '[') {
      at = next_key(text, at);
      continue;
    }
    const std::size_t end = std::min(text.find('\n', at), text.size());
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (!line.starts_with('[')) {
      read_value(line, *current);
      continue;
    }
    current = nullptr;
    const std::size_t close = line.rfind(']');
    if (close == std::string_view::npos || !wanted_key(line.substr(1, close - 1), wanted)) continue;
    // The key's path escapes its backslashes as the values do.
    const auto [path, ignored] = unquote("\"" + std::string(line.substr(1, close - 1)) + "\"", 0);
    current = &keys[text::ascii_lowered(path)];
  }
}

}  // namespace

PrefixRegistry::PrefixRegistry(std::string_view machine_text, std::string_view user_text,
                               std::span<const std::string_view> wanted) {
  // As the files write them: each backslash doubled.
  std::vector<std::string> written;
  for (std::string_view key : wanted) {
    std::string w;
    for (char c : key) {
      if (c == '\\') w += c;
      w += c;
    }
    written.push_back(text::ascii_lowered(w));
  }
  read_keys(machine_text, written, machine_);
  read_keys(user_text, written, user_);
}

std::optional<std::string> PrefixRegistry::value(Hive hive, std::string_view key,
                                                 std::string_view name) const {
  const auto found = keys(hive).find(text::ascii_lowered(key));
  if (found == keys(hive).end()) return std::nullopt;
  const std::string lower = text::ascii_lowered(name);
  for (const auto& [value_name, text] : found->second) {
    if (value_name == lower) return text;
  }
  return std::nullopt;
}

std::vector<std::string> PrefixRegistry::subkeys(Hive hive, std::string_view key) const {
  const std::string parent = text::ascii_lowered(key) + "\\";
  std::vector<std::string> names;
  for (auto it = keys(hive).lower_bound(parent); it != keys(hive).end(); ++it) {
    if (!it->first.starts_with(parent)) break;
    const std::string_view rest = std::string_view(it->first).substr(parent.size());
    const std::string child(rest.substr(0, rest.find('\\')));
    if (names.empty() || names.back() != child) names.push_back(child);
  }
  return names;
}

}  // namespace hw::installs
