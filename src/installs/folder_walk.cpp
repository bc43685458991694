/*
 * Walks folders through one cached, budgeted look, so that asking again costs nothing and a huge
 * tree cannot hold up the search. mission_folders starts at a root and walk_below goes down from
 * it, using the identity of each folder to avoid walking it twice. A Place swaps in a fresh budget
 * for its lifetime, while the cache and the visited set are shared by all places. child_folders
 * and resolve find folders by name without regard to case.
 */
#include "installs/folder_walk.hpp"

#include <algorithm>
#include <array>

#include "text/ascii_case.hpp"

namespace hw::installs {
namespace {

// The folders that hold the game's mission folder in the layouts the search knows, tried
// before any other: a game folder may hold thousands of folders of mods or saves.
constexpr std::array<std::string_view, 7> game_folders = {
    "MISSION", "classic", "collectors_cd", "remastered", "data", "noarch", "game"};

// The position in game_folders, or 7 for a name not in it: "classic" gives 1 and "saves" gives 7,
// so unknown folders sort last.
std::size_t rank(std::string_view name) {
  const auto at = std::find_if(game_folders.begin(), game_folders.end(), [name](auto known) {
    return text::same_ignoring_case(name, known);
  });
  return static_cast<std::size_t>(at - game_folders.begin());
}

}  // namespace

// Saves the enclosing place's name and count before the new ones replace them. Nested places must
// end in reverse order, as scoped objects do, or the wrong count is put back.
FolderWalk::Place::Place(FolderWalk& walk, std::string place)
    : walk_(walk), outer_(std::move(walk.place_)), outer_looks_(walk.place_looks_) {
  walk_.place_ = std::move(place);
  walk_.place_looks_ = 0;
}

FolderWalk::Place::~Place() {
  walk_.place_ = std::move(outer_);
  walk_.place_looks_ = outer_looks_;
}

std::string FolderWalk::join(std::string_view folder, std::string_view name) const {
  std::string path(folder);
  // A folder that already ends in a separator, such as a root, gets no second one, and an empty
  // folder gives the bare name.
  if (!path.empty() && path.back() != separator_ && path.back() != '/') path += separator_;
  return path + std::string(name);
}

// The returned pointer stays good while later looks add entries, because a std::map does not move
// its elements. walk_below relies on this: it holds a folder's entries while it looks at the
// folders below.
const FolderLook* FolderWalk::look(const std::string& path) {
  // The cache is asked before the budget, so a known folder is still answered once the budget is
  // spent. Failed looks are kept too, as an empty optional.
  if (const auto seen = seen_.find(path); seen != seen_.end()) {
    return seen->second ? &*seen->second : nullptr;
  }
  if (place_looks_ >= looks_per_place) {
    const bool noted = std::any_of(cut_short_.begin(), cut_short_.end(),
                                   [this](const CutShort& cut) { return cut.place == place_; });
    if (!noted) cut_short_.push_back({place_, place_looks_});
    // A refusal for lack of budget is not cached, so another place may still look at this path.
    return nullptr;
  }
  ++place_looks_;
  ++looks_;
  const auto [at, ignored] = seen_.emplace(path, system_.look(path));
  return at->second ? &*at->second : nullptr;
}

// The identity is compared, not the path, so a folder reached again through a link is not new.
// Each purpose has its own record.
bool FolderWalk::first_visit(Visit purpose, const FolderIdentity& identity) {
  return visited_.emplace(purpose, identity).second;
}

std::vector<MissionFolder> FolderWalk::mission_folders(const std::string& root) {
  std::vector<MissionFolder> found;
  const FolderLook* folder = look(root);
  // The root itself is never reported as a mission folder, and a root walked before gives an empty
  // list.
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
  std::sort(folders.begin(), folders.end(), [](const FolderEntry* a, const FolderEntry* b) {
    const std::size_t rank_a = rank(a->name);
    const std::size_t rank_b = rank(b->name);
    // Equal ranks fall back to the name, so the order does not depend on how the system lists the
    // folder.
    return rank_a != rank_b ? rank_a < rank_b : a->name < b->name;
  });
  for (const FolderEntry* entry : folders) {
    const bool mission = text::same_ignoring_case(entry->name, "MISSION");
    // At the last level only MISSION can still matter, so other folders are skipped before they
    // cost a look. With a depth of 4 at the root, depth 1 examines folders four levels down.
    if (!mission && depth <= 1) continue;
    const std::string child = join(path, entry->name);
    const FolderLook* below = look(child);
    if (below == nullptr || !first_visit(Visit::walked, below->identity)) continue;
    if (!mission) {
      walk_below(child, *below, depth - 1, found);
    } else if (const auto edition = mission_folder_edition(below->entries, folder.entries)) {
      // The parent's entries served as those beside the folder. A mission folder is recorded but
      // not walked further.
      found.push_back({child, *edition, catalogue_files_held(below->entries)});
    }
  }
}

std::optional<std::string> FolderWalk::child_folder(const std::string& path, const FolderLook& look,
                                                    std::string_view name) const {
  std::vector<std::string> all = child_folders(path, look, name);
  if (all.empty()) return std::nullopt;
  return std::move(all.front());
}

std::vector<std::string> FolderWalk::child_folders(const std::string& path, const FolderLook& look,
                                                   std::string_view name) const {
  std::vector<std::string> names;
  for (const FolderEntry& entry : look.entries) {
    if (entry.kind == EntryKind::folder && text::same_ignoring_case(entry.name, name)) {
      names.push_back(entry.name);
    }
  }
  // The exact name first, then the others in name order.
  std::sort(names.begin(), names.end(), [name](const std::string& a, const std::string& b) {
    return (a == name) != (b == name) ? a == name : a < b;
  });
  std::vector<std::string> paths;
  paths.reserve(names.size());
  for (const std::string& n : names) paths.push_back(join(path, n));
  return paths;
}

// Each step goes on with the name as the folder spells it, not as it was asked for. Only the best
// match is followed, with no return to another spelling if a later name is missing. The last
// folder is found in its parent's entries but not looked at itself, and an empty list gives back
// the base unchanged.
std::optional<std::string> FolderWalk::resolve(std::string base,
                                               std::span<const std::string> names) {
  for (const std::string& name : names) {
    const FolderLook* folder = look(base);
    if (folder == nullptr) return std::nullopt;
    std::optional<std::string> child = child_folder(base, *folder, name);
    if (!child) return std::nullopt;
    base = std::move(*child);
  }
  return base;
}

}  // namespace hw::installs
