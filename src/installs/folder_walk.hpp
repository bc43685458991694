// The bounded, read-only walk every source of the search goes through: a limit on the folders
// looked at, each folder walked once however it is reached (so link loops end), unreadable
// folders passed over.
#pragma once

#include <cstddef>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "installs/edition_marks.hpp"
#include "installs/system_view.hpp"

namespace hw::installs {

// What a folder is being visited for: a folder walked for mission folders is walked once, a
// store's root or library and a Wine prefix are each searched once.
enum class Visit { walked, steam_library, prefix };

struct MissionFolder {
  std::string path;
  Edition edition;
};

class FolderWalk {
 public:
  // Far more than the layouts need, and small enough that a search always ends quickly.
  static constexpr std::size_t most_looks = 4000;
  // Mission folders lie at most this deep below an install's folder (a packaged install keeps
  // the game's files four levels down).
  static constexpr int install_depth = 4;

  FolderWalk(const SystemView& system, char separator) : system_(system), separator_(separator) {}

  const SystemView& system() const { return system_; }
  std::string join(std::string_view folder, std::string_view name) const;

  // A look at a folder; none when there is none or the search has made its most looks.
  std::optional<FolderLook> look(const std::string& path);
  // True the first time a folder is offered for `purpose`.
  bool first_visit(Visit purpose, const FolderIdentity& identity);
  std::size_t looks_made() const { return looks_; }

  // The mission folders at most install_depth levels below `root`, in name order.
  std::vector<MissionFolder> mission_folders(const std::string& root);
  // The path of the entry of the folder at `path` that is a folder named `name`, the exact
  // name first and then ignoring case; none when it holds no such folder.
  std::optional<std::string> child_folder(const std::string& path, const FolderLook& look,
                                          std::string_view name) const;
  // `base` followed by each of `names`, each matched ignoring case as a Windows program sees its
  // folders; none when one of them is not there.
  std::optional<std::string> resolve(std::string base, std::span<const std::string> names);

 private:
  void walk_below(const std::string& path, const FolderLook& folder, int depth,
                  std::vector<MissionFolder>& found);

  const SystemView& system_;
  char separator_;
  std::size_t looks_ = 0;
  std::set<std::pair<Visit, FolderIdentity>> visited_;
};

}  // namespace hw::installs
