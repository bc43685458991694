#include "installs/folder_walk.hpp"

#include <algorithm>

#include "text/ascii_case.hpp"

namespace hw::installs {

std::string FolderWalk::join(std::string_view folder, std::string_view name) const {
  std::string path(folder);
  if (!path.empty() && path.back() != separator_ && path.back() != '/') path += separator_;
  return path + std::string(name);
}

std::optional<FolderLook> FolderWalk::look(const std::string& path) {
  if (looks_ >= most_looks) return std::nullopt;
  ++looks_;
  return system_.look(path);
}

bool FolderWalk::first_visit(Visit purpose, const FolderIdentity& identity) {
  return visited_.emplace(purpose, identity).second;
}

std::vector<MissionFolder> FolderWalk::mission_folders(const std::string& root) {
  std::vector<MissionFolder> found;
  const std::optional<FolderLook> folder = look(root);
  if (folder && first_visit(Visit::walked, folder->identity)) {
    walk_below(root, *folder, install_depth, found);
  }
  return found;
}

void FolderWalk::walk_below(const std::string& path, const FolderLook& folder, int depth,
                            std::vector<MissionFolder>& found) {
  std::vector<const FolderEntry*> folders;
  for (const FolderEntry& entry : folder.entries) {
    if (entry.kind == EntryKind::folder) folders.push_back(&entry);
  }
  std::sort(folders.begin(), folders.end(),
            [](const FolderEntry* a, const FolderEntry* b) { return a->name < b->name; });
  for (const FolderEntry* entry : folders) {
    const bool mission = text::same_ignoring_case(entry->name, "MISSION");
    if (!mission && depth <= 1) continue;
    const std::string child = join(path, entry->name);
    const std::optional<FolderLook> below = look(child);
    if (!below || !first_visit(Visit::walked, below->identity)) continue;
    if (!mission) {
      walk_below(child, *below, depth - 1, found);
    } else if (const auto edition = mission_folder_edition(below->entries, folder.entries)) {
      found.push_back({child, *edition});
    }
  }
}

std::optional<std::string> FolderWalk::child_folder(const std::string& path, const FolderLook& look,
                                                    std::string_view name) const {
  const FolderEntry* match = nullptr;
  for (const FolderEntry& entry : look.entries) {
    if (entry.kind != EntryKind::folder) continue;
    if (entry.name == name) return join(path, entry.name);
    if (match == nullptr && text::same_ignoring_case(entry.name, name)) match = &entry;
  }
  if (match == nullptr) return std::nullopt;
  return join(path, match->name);
}

std::optional<std::string> FolderWalk::resolve(std::string base,
                                               std::span<const std::string> names) {
  for (const std::string& name : names) {
    const std::optional<FolderLook> folder = look(base);
    if (!folder) return std::nullopt;
    std::optional<std::string> child = child_folder(base, *folder, name);
    if (!child) return std::nullopt;
    base = std::move(*child);
  }
  return base;
}

}  // namespace hw::installs
