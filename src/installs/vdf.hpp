// The text format of the store's library list and app manifests: quoted keys and values, nested
// braces, backslash escapes. A small parser that keeps the whole tree.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hw::installs {

struct VdfEntry {
  std::string key;
  std::string value;               // for a key with a text value
  std::vector<VdfEntry> children;  // for a key with a block
  bool block = false;

  // The first child whose key is `wanted` ignoring ASCII case, or none.
  const VdfEntry* find(std::string_view wanted) const;
};

struct VdfRead {
  std::vector<VdfEntry> entries;  // every entry read whole before a fault, if there is one
  bool whole = true;              // false when the text is not well formed to its end
};

// The entries at the top of `text`, after a UTF-8 byte-order mark if it has one. A fault (an
// unclosed block or quote, a key without a value, nesting deeper than any real file, a file cut
// short) ends the reading: what came before it is kept, and a block open at the fault holds
// what it had.
VdfRead read_vdf(std::string_view text);
// The same, and none when the text is not well formed to its end.
std::optional<std::vector<VdfEntry>> parse_vdf(std::string_view text);

// The library folders a library list names, in its order: the "path" of each numbered block,
// or the value of a numbered key in the older lists that held the path itself.
std::vector<std::string> library_paths(const std::vector<VdfEntry>& top);

}  // namespace hw::installs
