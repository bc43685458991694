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

// The entries at the top of `text`; none when it is not well formed (an unclosed block or
// quote, a key without a value) or nests deeper than any real file.
std::optional<std::vector<VdfEntry>> parse_vdf(std::string_view text);

// The library folders a library list names, in its order: the "path" of each numbered block,
// or the value of a numbered key in the older lists that held the path itself.
std::vector<std::string> library_paths(const std::vector<VdfEntry>& top);

}  // namespace hw::installs
