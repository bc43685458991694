/*
 * Turns the text of a library list or app manifest into a tree of entries, and picks the library
 * folders out of such a tree. Reader cuts the text into tokens one at a time; parse_entries pairs
 * them as key and value and calls itself for each block. Its result says whether the text was well
 * formed, while the entries built so far stay with the caller, which is how read_vdf can keep part
 * of a damaged file and parse_vdf can refuse it. Entries own their strings, so the tree may
 * outlive the text.
 */
#include "installs/vdf.hpp"

#include <algorithm>

#include "text/ascii_case.hpp"

namespace hw::installs {
namespace {

// Real lists nest three levels; anything far deeper is not one of them.
constexpr int deepest = 32;

// Of these only text carries a string; bad stands for a quote that is never closed.
enum class TokenKind { text, open, close, end, bad };

struct Token {
  TokenKind kind;
  std::string text;
};

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  Token next() {
    skip_space_and_comments();
    if (at_ >= text_.size()) return {TokenKind::end, {}};
    const char c = text_[at_];
    if (c == '{' || c == '}') {
      ++at_;
      return {c == '{' ? TokenKind::open : TokenKind::close, {}};
    }
    if (c == '"') return quoted();
    const std::size_t start = at_;
    // A bare word runs to the next space, brace or quote. It cannot be empty, because its first
    // character was none of these, so each call moves forward. A "//" inside a word is part of it;
    // comments are seen only between tokens.
    while (at_ < text_.size() && !is_space(text_[at_]) && text_[at_] != '{' && text_[at_] != '}' &&
           text_[at_] != '"') {
      ++at_;
    }
    return {TokenKind::text, std::string(text_.substr(start, at_ - start))};
  }

 private:
  static bool is_space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

  void skip_space_and_comments() {
    while (at_ < text_.size()) {
      if (is_space(text_[at_])) {
        ++at_;
      } else if (text_.substr(at_, 2) == "//") {
        const std::size_t end = text_.find('\n', at_);
        at_ = end == std::string_view::npos ? text_.size() : end;
      } else {
        return;
      }
    }
  }

  Token quoted() {
    std::string value;
    for (++at_; at_ < text_.size(); ++at_) {
      const char c = text_[at_];
      if (c == '"') {
        ++at_;
        return {TokenKind::text, value};
      }
      // A path written as "D:\\Games" is read as D:\Games, and so is one written with a single
      // backslash, since \G is no known escape. A backslash that ends the text is not an escape;
      // the quote is then unclosed and the token bad.
      if (c == '\\' && at_ + 1 < text_.size()) {
        const char escaped = text_[++at_];
        switch (escaped) {
          case 'n':
            value += '\n';
            break;
          case 't':
            value += '\t';
            break;
          case '\\':
          case '"':
            value += escaped;
            break;
          default:  // not an escape the writer makes: kept as it stands
            value += '\\';
            value += escaped;
        }
        continue;
      }
      value += c;
    }
    return {TokenKind::bad, {}};
  }

  // A view, so the text must outlive the reader.
  std::string_view text_;
  std::size_t at_ = 0;
};

// A platform condition such as [$WIN32] after a value applies it everywhere here.
bool is_condition(const Token& token) {
  return token.kind == TokenKind::text && token.text.starts_with("[") && token.text.ends_with("]");
}

// Entries up to the close of the block (or the end of the text, at the top).
bool parse_entries(Reader& reader, std::vector<VdfEntry>& entries, int depth) {
  Token token = reader.next();
  while (true) {
    // The end of the text is right only at the top, where depth is 0, and a closing brace only
    // inside a block; either one elsewhere is a fault.
    if (token.kind == TokenKind::end) return depth == 0;
    if (token.kind == TokenKind::close) return depth > 0;
    if (token.kind != TokenKind::text) return false;
    VdfEntry entry;
    entry.key = std::move(token.text);
    Token value = reader.next();
    if (value.kind == TokenKind::open) {
      // Bounds the recursion, so braces nested without end cannot exhaust the stack: 32 levels of
      // blocks are read, and the 33rd is a fault.
      if (depth + 1 > deepest) return false;
      entry.block = true;
      if (!parse_entries(reader, entry.children, depth + 1)) {
        // Each level attaches its unfinished block on the way out. A list cut off just after the
        // "path" of library "0" therefore still gives that path.
        entries.push_back(std::move(entry));
        return false;
      }
    } else if (value.kind == TokenKind::text && !is_condition(value)) {
      entry.value = std::move(value.text);
    } else {
      return false;
    }
    entries.push_back(std::move(entry));
    token = reader.next();
    if (is_condition(token)) token = reader.next();
  }
}

bool is_number(std::string_view text) {
  // all_of is true for an empty range, so an empty key has to be refused first.
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

const VdfEntry* VdfEntry::find(std::string_view wanted) const {
  const auto found = std::find_if(children.begin(), children.end(), [wanted](const VdfEntry& e) {
    return text::same_ignoring_case(e.key, wanted);
  });
  // Points into children, so it holds only while this entry lives and its children are not
  // changed.
  return found == children.end() ? nullptr : &*found;
}

VdfRead read_vdf(std::string_view text) {
  constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";
  // Left in place, the mark would be read as a bare key with the first real key as its value, and
  // the brace after that would end the reading.
  if (text.starts_with(byte_order_mark)) text.remove_prefix(byte_order_mark.size());
  Reader reader(text);
  VdfRead read;
  read.whole = parse_entries(reader, read.entries, 0);
  return read;
}

std::optional<std::vector<VdfEntry>> parse_vdf(std::string_view text) {
  VdfRead read = read_vdf(text);
  if (!read.whole) return std::nullopt;
  // The entries are a member of a local, which a plain return would copy.
  return std::move(read.entries);
}

std::vector<std::string> library_paths(const std::vector<VdfEntry>& top) {
  std::vector<std::string> paths;
  for (const VdfEntry& list : top) {
    if (!list.block || !text::same_ignoring_case(list.key, "libraryfolders")) continue;
    for (const VdfEntry& library : list.children) {
      if (!is_number(library.key)) continue;  // the list's own values
      // An entry without a usable path is skipped. Repeated paths are kept; steam_root tells them
      // apart by folder identity.
      if (!library.block) {
        if (!library.value.empty()) paths.push_back(library.value);
      } else if (const VdfEntry* path = library.find("path"); path && !path->block) {
        if (!path->value.empty()) paths.push_back(path->value);
      }
    }
  }
  return paths;
}

}  // namespace hw::installs
