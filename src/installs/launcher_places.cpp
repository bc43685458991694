// The places of the launchers players use on Linux, native and Flatpak alike: Heroic's games
// folder, its prefixes and its list of the GOG games it installed (which names games placed
// anywhere); Lutris's games folder, where a Windows game's folder is itself a prefix; and
// Bottles' bottles, each a prefix.
#include <algorithm>
#include <array>

#include "installs/heroic_list.hpp"
#include "installs/search.hpp"

namespace hw::installs {
namespace {

constexpr std::string_view heroic_games = "/Games/Heroic";
constexpr std::array<std::string_view, 2> heroic_lists = {
    "/.config/heroic/gog_store/installed.json",
    "/.var/app/com.heroicgameslauncher.hgl/config/heroic/gog_store/installed.json"};
constexpr std::string_view lutris_games = "/Games";
constexpr std::array<std::string_view, 2> bottles = {
    "/.local/share/bottles/bottles", "/.var/app/com.usebottles.bottles/data/bottles/bottles"};
// The list holds a few hundred bytes a game; the limit only keeps a stray file from being read.
constexpr std::size_t most_list_bytes = 16 << 20;

// The names of the folders in `folder`, in name order.
std::vector<std::string> subfolders(Search& search, const std::string& folder) {
  const FolderWalk::Place place(search.walk(), folder);
  const FolderLook* look = search.walk().look(folder);
  std::vector<std::string> names;
  if (look == nullptr) return names;
  for (const FolderEntry& entry : look->entries) {
    if (entry.kind == EntryKind::folder) names.push_back(entry.name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

bool is_prefix(Search& search, const std::string& folder) {
  const FolderWalk::Place place(search.walk(), folder);
  const FolderLook* look = search.walk().look(folder);
  return look != nullptr && search.walk().child_folder(folder, *look, "drive_c").has_value();
}

std::string last_name(std::string_view path) {
  while (path.size() > 1 && path.ends_with('/')) path.remove_suffix(1);
  return std::string(path.substr(path.rfind('/') + 1));
}

void heroic(Search& search, const std::string& home, const PathMapper& absolute) {
  FolderWalk& walk = search.walk();
  const std::string games = home + std::string(heroic_games);
  search.installs_named_in(games, Store::gog, Prefix::none);
  const std::string prefixes = walk.join(games, "Prefixes");
  // Looked at once already: no games folder, no prefixes in it.
  const bool games_there = walk.look(games) != nullptr;
  for (const std::string& name :
       games_there ? subfolders(search, prefixes) : std::vector<std::string>{}) {
    const std::string prefix = walk.join(prefixes, name);
    search_wine_prefix(search, walk.join(prefix, "pfx"), Prefix::wine);
    search_wine_prefix(search, prefix, Prefix::wine);
  }
  for (std::string_view list : heroic_lists) {
    const auto text = walk.system().read_text(home + std::string(list), most_list_bytes);
    if (!text) continue;
    for (const std::string& listed : heroic_install_paths(*text)) {
      // The list names every GOG game installed: only the game's folders are searched.
      const auto path = absolute(listed);
      if (path && names_the_game(last_name(*path))) search.install(*path, Store::gog, Prefix::none);
    }
  }
}

}  // namespace

void launcher_places_looked_in(Search& search, const std::string& home) {
  search.looked_in(home + std::string(heroic_games));
  search.looked_in("the GOG games Heroic lists");
  search.looked_in(home + std::string(lutris_games));
  for (std::string_view folder : bottles) search.looked_in(home + std::string(folder));
}

void search_launcher_places(Search& search, const std::string& home, const PathMapper& absolute) {
  search.set_launcher(Launcher::heroic);
  heroic(search, home, absolute);
  search.set_launcher(Launcher::lutris);
  const std::string lutris = home + std::string(lutris_games);
  for (const std::string& name : subfolders(search, lutris)) {
    if (!names_the_game(name)) continue;
    const std::string game = search.walk().join(lutris, name);
    if (is_prefix(search, game)) {
      search_wine_prefix(search, game, Prefix::wine);
    } else {
      // A game run without Wine (the DOS edition under DOSBox) is a folder of its own.
      search.install(game, Store::unknown, Prefix::none);
    }
  }
  search.set_launcher(Launcher::bottles);
  for (std::string_view folder : bottles) {
    const std::string parent = home + std::string(folder);
    for (const std::string& name : subfolders(search, parent)) {
      search_wine_prefix(search, search.walk().join(parent, name), Prefix::wine);
    }
  }
  search.set_launcher(Launcher::none);
}

}  // namespace hw::installs
