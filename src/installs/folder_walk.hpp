// The bounded, read-only walk every source of the search goes through: each place searched (a
// Steam library, a prefix, a GOG folder, an install) has its own budget of folder looks, each
// folder is looked at once however often it is asked for, and walked once however it is reached
// (so link loops end); unreadable folders are passed over.
#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "installs/edition_marks.hpp"
#include "installs/install_search.hpp"
#include "installs/system_view.hpp"

namespace hw::installs {

// What a folder is being visited for: a folder walked for mission folders is walked once, a
// store's root or library and a Wine prefix are each searched once.
enum class Visit { walked, steam_library, prefix };

struct MissionFolder {
  std::string path;
  Edition edition;
  std::size_t files;  // the catalogue's files it holds
};

class FolderWalk {
 public:
  // Far more than a layout needs (an install is a few dozen folders, a prefix a dozen), and
  // small enough that one place ends quickly.
  static constexpr std::size_t looks_per_place = 2000;
  // Mission folders lie at most this deep below an install's folder (a packaged install keeps
  // the game's files four levels down).
  static constexpr int install_depth = 4;

  // While it lives, looks count against the budget of `place`; the enclosing place's count
  // goes on when it ends.
  class Place {
   public:
    Place(FolderWalk& walk, std::string place);
    ~Place();
    Place(const Place&) = delete;
    Place& operator=(const Place&) = delete;

   private:
    FolderWalk& walk_;
    std::string outer_;
    std::size_t outer_looks_;
  };

  FolderWalk(const SystemView& system, char separator) : system_(system), separator_(separator) {}

  const SystemView& system() const { return system_; }
  std::string join(std::string_view folder, std::string_view name) const;

  // A look at a folder, kept for the rest of the search; null when there is none or the
  // place's budget is spent (then the place is noted as cut short).
  const FolderLook* look(const std::string& path);
  // True the first time a folder is offered for `purpose`.
  bool first_visit(Visit purpose, const FolderIdentity& identity);
  std::size_t looks_made() const { return looks_; }
  const std::vector<CutShort>& cut_short() const { return cut_short_; }

  // The mission folders at most install_depth levels below `root`: the game's own folders
  // (MISSION, the editions' and the packages' folders) before any other, then in name order.
  std::vector<MissionFolder> mission_folders(const std::string& root);
  // The path of the entry of the folder at `path` that is a folder named `name`, the exact
  // name first and then ignoring case; none when it holds no such folder.
  std::optional<std::string> child_folder(const std::string& path, const FolderLook& look,
                                          std::string_view name) const;
  // Every entry of the folder that is a folder named `name` in any case, the exact name first
  // ("steamapps" and "SteamApps" may both be there).
  std::vector<std::string> child_folders(const std::string& path, const FolderLook& look,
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
  std::string place_ = "the search";
  std::size_t place_looks_ = 0;
  std::map<std::string, std::optional<FolderLook>> seen_;
  std::set<std::pair<Visit, FolderIdentity>> visited_;
  std::vector<CutShort> cut_short_;
};

}  // namespace hw::installs
