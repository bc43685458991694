// The state of one search, shared by the files of each kind of place.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "installs/folder_walk.hpp"
#include "installs/install_search.hpp"

namespace hw::installs {

// A path as a registry value or a library list names it, made a path of this system; none
// when it cannot be one (not absolute, or naming a device or a network share).
using PathMapper = std::function<std::optional<std::string>(std::string_view)>;

// True when a folder's name names the game ("Star Wars - TIE Fighter (1998)"): its letters and
// digits, ignoring case, hold "tiefighter".
bool names_the_game(std::string_view name);

class Search {
 public:
  Search(const SystemView& system, char separator) : walk_(system, separator) {}

  FolderWalk& walk() { return walk_; }
  void looked_in(std::string place) { result_.looked_in.push_back(std::move(place)); }
  // Every mission folder of the install in `folder`.
  void install(const std::string& folder, Store store, Prefix prefix);
  // The installs in the folders of `parent` whose names name the game.
  void installs_named_in(const std::string& parent, Store store, Prefix prefix);
  // A Steam root: itself and every library its list names, each searched for the game.
  void steam_root(const std::string& root, Prefix prefix, const PathMapper& to_local);
  // The Proton prefixes that the libraries searched so far hold.
  const std::vector<std::string>& proton_prefixes() const { return proton_prefixes_; }

  // The launcher that placed the installs found from here on (none: the store's own).
  void set_launcher(Launcher launcher) { launcher_ = launcher; }

  SearchResult take();

 private:
  void steam_library(const std::string& library, Prefix prefix);
  void proton_prefixes_in(const std::string& steamapps, const FolderLook& apps);

  FolderWalk walk_;
  SearchResult result_;
  std::vector<std::string> proton_prefixes_;
  Launcher launcher_ = Launcher::none;
};

// A Wine prefix: the Windows places its registry files and its drive_c hold; nothing when it has
// no drive_c, or was searched already.
void search_wine_prefix(Search& search, const std::string& prefix, Prefix kind);
// The places of the launchers players use on Linux (Heroic, Lutris, Bottles) in `home`.
void launcher_places_looked_in(Search& search, const std::string& home);
void search_launcher_places(Search& search, const std::string& home, const PathMapper& absolute);

// The Windows places seen through `registry`, `to_local` making their paths this system's.
struct WindowsPlaces {
  std::vector<std::string> steam_roots;  // the usual folders of Steam
  std::vector<std::string> gog_parents;  // folders whose game folders GOG's installs are
};
// Every registry key those places read, with its subkeys.
std::array<std::string_view, 7> registry_keys_searched();
void search_windows_places(Search& search, const Registry& registry, const PathMapper& to_local,
                           const WindowsPlaces& usual, Prefix prefix);

}  // namespace hw::installs
