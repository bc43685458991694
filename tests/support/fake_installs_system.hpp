// A system for the install search made of data: a tree of folders, files and links, some of them
// unreadable, an environment and a registry. It records every folder the search looks at.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "installs/system_view.hpp"

namespace hw::test {

class FakeInstallsSystem : public installs::SystemView {
 public:
  // POSIX paths ("/home/me"), or Windows paths ("C:\Games") whose names match in any case.
  enum class Style { posix, windows };
  explicit FakeInstallsSystem(Style style = Style::posix) : style_(style) {}

  // Each makes the folders above it as needed.
  void folder(const std::string& path);
  void file(const std::string& path, std::string text = {});
  // A link at `path` that leads to the folder `target`.
  void link(const std::string& path, const std::string& target);
  void unreadable(const std::string& path);
  void environment_value(const std::string& name, const std::string& value);
  void registry_value(installs::Hive hive, const std::string& key, const std::string& name,
                      const std::string& value);

  // The folders looked at, as the search named them.
  const std::vector<std::string>& looked_at() const { return looked_at_; }

  std::optional<std::string> value(installs::Hive hive, std::string_view key,
                                   std::string_view name) const override;
  std::vector<std::string> subkeys(installs::Hive hive, std::string_view key) const override;
  std::optional<std::string> environment(std::string_view name) const override;
  std::optional<installs::FolderLook> look(const std::string& path) const override;
  bool is_file(const std::string& path) const override;
  std::optional<std::string> read_text(const std::string& path, std::size_t limit) const override;

 private:
  struct Node {
    installs::EntryKind kind = installs::EntryKind::folder;
    std::string text;    // a file's
    std::string target;  // a link's, as a key of nodes_
    bool unreadable = false;
    std::uint64_t id = 0;
  };
  std::vector<std::string> names_of(std::string_view path) const;
  std::string key_of(const std::vector<std::string>& names) const;
  // The node a path reaches through every link on the way; null when there is none.
  const Node* reach(std::string_view path, std::string* key = nullptr) const;
  Node& make(const std::string& path, installs::EntryKind kind);

  Style style_;
  std::map<std::string, Node> nodes_;               // by path with names in the style's case
  std::map<std::string, std::string> shown_names_;  // key to the name as written
  std::map<std::string, std::vector<std::string>> children_;  // key to its children's keys
  std::map<std::string, std::string> environment_;
  std::map<std::tuple<installs::Hive, std::string, std::string>, std::string> registry_;
  mutable std::vector<std::string> looked_at_;
};

}  // namespace hw::test
