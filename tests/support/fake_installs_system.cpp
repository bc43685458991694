/*
 * Keeps a pretend file system, environment and registry in memory and answers lookups from them.
 * Paths are cut into names and joined again into one normal key, which the nodes, the shown names
 * and the lists of children share. Setup calls add entries under the path as written, while
 * lookups walk the path name by name and follow links. Windows style also splits at backslashes
 * and ignores ASCII case.
 */
#include "support/fake_installs_system.hpp"

#include <algorithm>

#include "text/ascii_case.hpp"

namespace hw::test {

using installs::EntryKind;
using installs::Hive;

namespace {

// "/games/tie" gives "/games". A top-level key such as "/games" or "c:" gives the empty string,
// under which the top level is listed.
std::string parent_key(const std::string& key) {
  const std::size_t slash = key.rfind('/');
  return slash == std::string::npos ? std::string() : key.substr(0, slash);
}

}  // namespace

// Empty names are dropped, so doubled or trailing slashes make no difference: in Windows style
// "C:\Games//TIE\" gives "C:", "Games" and "TIE". In posix style a backslash is part of the name.
std::vector<std::string> FakeInstallsSystem::names_of(std::string_view path) const {
  std::vector<std::string> names;
  std::string name;
  for (char c : path) {
    if (c == '/' || (style_ == Style::windows && c == '\\')) {
      if (!name.empty()) names.push_back(name);
      name.clear();
    } else {
      name += c;
    }
  }
  if (!name.empty()) names.push_back(name);
  return names;
}

// The names "C:" and "Games" become "c:/games" in Windows style; "home" and "Games" become
// "/home/Games" in posix style.
std::string FakeInstallsSystem::key_of(const std::vector<std::string>& names) const {
  std::string key;
  for (const std::string& name : names) {
    if (!key.empty() || style_ == Style::posix) key += '/';
    key += style_ == Style::windows ? text::ascii_lowered(name) : name;
  }
  return key;
}

// Adds the missing parents on the way and returns the last name's node, so the path must hold at
// least one name. Links are not followed here.
FakeInstallsSystem::Node& FakeInstallsSystem::make(const std::string& path, EntryKind kind) {
  const std::vector<std::string> names = names_of(path);
  std::vector<std::string> so_far;
  Node* node = nullptr;
  for (std::size_t i = 0; i < names.size(); ++i) {
    so_far.push_back(names[i]);
    const std::string key = key_of(so_far);
    auto [it, made] = nodes_.try_emplace(key);
    // Only a new key is entered in its parent's list, so adding a path again changes its kind but
    // does not list it twice. The id is the node count after the insertion, starting at 1.
    if (made) {
      it->second.id = nodes_.size();
      shown_names_[key] = names[i];
      children_[parent_key(key)].push_back(key);
    }
    if (i + 1 == names.size()) it->second.kind = kind;
    node = &it->second;
  }
  return *node;
}

void FakeInstallsSystem::folder(const std::string& path) {
  make(path, EntryKind::folder);
}

void FakeInstallsSystem::file(const std::string& path, std::string text) {
  make(path, EntryKind::file).text = std::move(text);
}

// The target is kept as a key and need not exist, so a broken link can be set up as well.
void FakeInstallsSystem::link(const std::string& path, const std::string& target) {
  make(path, EntryKind::other).target = key_of(names_of(target));
}

// Only looking into the folder fails; paths that lead through it can still be reached.
void FakeInstallsSystem::unreadable(const std::string& path) {
  make(path, EntryKind::folder).unreadable = true;
}

void FakeInstallsSystem::environment_value(const std::string& name, const std::string& value) {
  environment_[name] = value;
}

void FakeInstallsSystem::registry_value(Hive hive, const std::string& key, const std::string& name,
                                        const std::string& value) {
  registry_[{hive, key, text::ascii_lowered(name)}] = value;
}

// Links are resolved at each name, so the rest of the path continues from the target. With
// "/home/games" linked to "/mnt/disk", "/home/games/tie" ends at the key "/mnt/disk/tie". Gives
// null when a name is missing or the path has no names.
const FakeInstallsSystem::Node* FakeInstallsSystem::reach(std::string_view path,
                                                          std::string* key) const {
  std::string current;
  const Node* node = nullptr;
  for (const std::string& name : names_of(path)) {
    std::string next = current;
    if (!next.empty() || style_ == Style::posix) next += '/';
    next += style_ == Style::windows ? text::ascii_lowered(name) : name;
    for (int hops = 0;; ++hops) {
      const auto found = nodes_.find(next);
      // The hop limit ends a circle of links, which would otherwise loop forever; 40 links in a
      // row still resolve.
      if (found == nodes_.end() || hops > 40) return nullptr;
      node = &found->second;
      if (node->target.empty()) break;
      next = node->target;
    }
    current = next;
  }
  if (key != nullptr) *key = current;
  return node;
}

std::optional<std::string> FakeInstallsSystem::value(Hive hive, std::string_view key,
                                                     std::string_view name) const {
  for (const auto& [where, text] : registry_) {
    const auto& [h, k, n] = where;
    if (h == hive && text::same_ignoring_case(k, key) && n == text::ascii_lowered(name)) {
      return text;
    }
  }
  return std::nullopt;
}

std::vector<std::string> FakeInstallsSystem::subkeys(Hive hive, std::string_view key) const {
  // The closing backslash keeps a key such as "Software2" from counting as a child of "Software".
  const std::string parent = text::ascii_lowered(key) + "\\";
  std::vector<std::string> names;
  for (const auto& [where, text] : registry_) {
    const auto& [h, k, n] = where;
    if (h != hive || !text::ascii_lowered(k).starts_with(parent)) continue;
    // Lowering ASCII letters keeps the length, so the parent's size also cuts the key as it was
    // written. Below "A", the key "A\B\C" gives "B".
    const std::string rest = k.substr(parent.size());
    const std::string child = rest.substr(0, rest.find('\\'));
    if (std::find(names.begin(), names.end(), child) == names.end()) names.push_back(child);
  }
  return names;
}

std::optional<std::string> FakeInstallsSystem::environment(std::string_view name) const {
  const auto found = environment_.find(std::string(name));
  if (found == environment_.end()) return std::nullopt;
  return found->second;
}

std::optional<installs::FolderLook> FakeInstallsSystem::look(const std::string& path) const {
  // Noted before the lookup, so paths that turn out missing or unreadable are recorded too.
  looked_at_.push_back(path);
  std::string key;
  const Node* node = reach(path, &key);
  if (node == nullptr || node->kind != EntryKind::folder || node->unreadable) return std::nullopt;
  installs::FolderLook look;
  // The id is that of the node reached, so a folder has the same identity whether it is looked at
  // directly or through a link.
  look.identity = {1, node->id};
  const auto children = children_.find(key);
  if (children == children_.end()) return look;
  for (const std::string& child_key : children->second) {
    if (child_key == key) continue;
    const Node& child = nodes_.at(child_key);
    // A link is listed under its own name but with the kind of what it leads to; a broken one is
    // listed as `other`.
    const Node* reached = child.target.empty() ? &child : reach(child.target);
    const EntryKind kind = reached == nullptr ? EntryKind::other : reached->kind;
    look.entries.push_back({shown_names_.at(child_key), kind});
  }
  return look;
}

bool FakeInstallsSystem::is_file(const std::string& path) const {
  const Node* node = reach(path);
  return node != nullptr && node->kind == EntryKind::file;
}

std::optional<std::string> FakeInstallsSystem::read_text(const std::string& path,
                                                         std::size_t limit) const {
  const Node* node = reach(path);
  // A text longer than the limit is refused whole rather than cut; one of exactly `limit` bytes is
  // returned.
  if (node == nullptr || node->kind != EntryKind::file || node->text.size() > limit) {
    return std::nullopt;
  }
  return node->text;
}

}  // namespace hw::test
