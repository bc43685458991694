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

bool under(std::string_view key, std::string_view wanted) {
  return key.starts_with(wanted) && (key.size() == wanted.size() || key[wanted.size()] == '\\');
}

// One registry file: each "[key] time" line opens a key, each "name"="text" line below it is
// one of its string values (@ the default value); other kinds of value are left out.
void read_keys(std::string_view text, const std::vector<std::string>& wanted,
               std::map<std::string, std::vector<std::pair<std::string, std::string>>>& keys) {
  std::vector<std::pair<std::string, std::string>>* current = nullptr;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.starts_with('[')) {
      const std::size_t close = line.rfind(']');
      if (close == std::string_view::npos) continue;
      // The key's path escapes its backslashes as the values do.
      const auto [path, ignored] = unquote("\"" + std::string(line.substr(1, close - 1)) + "\"", 0);
      const std::string lower = text::ascii_lowered(path);
      const bool keep = std::any_of(wanted.begin(), wanted.end(),
                                    [&lower](const std::string& w) { return under(lower, w); });
      current = keep ? &keys[lower] : nullptr;
    } else if (current != nullptr) {
      std::string name;
      std::size_t equals = 1;  // @= names the default value
      if (line.starts_with('"')) {
        std::tie(name, equals) = unquote(line, 0);
        ++equals;
      } else if (!line.starts_with("@=")) {
        continue;
      }
      if (line.substr(equals, 2) != "=\"") continue;  // not a string value
      current->emplace_back(text::ascii_lowered(name), unquote(line, equals + 1).first);
    }
  }
}

}  // namespace

PrefixRegistry::PrefixRegistry(std::string_view machine_text, std::string_view user_text,
                               std::span<const std::string_view> wanted) {
  std::vector<std::string> lowered;
  for (std::string_view key : wanted) lowered.push_back(text::ascii_lowered(key));
  read_keys(machine_text, lowered, machine_);
  read_keys(user_text, lowered, user_);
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
