// Installs and the Steam store's roots and libraries, wherever they are found.
#include <algorithm>
#include <iterator>

#include "installs/search.hpp"
#include "installs/vdf.hpp"
#include "text/ascii_case.hpp"

namespace hw::installs {
namespace {

// The number is also the one in the Steam uninstall keys of windows_places.cpp, so the two must
// change together.
constexpr std::string_view game_manifest = "appmanifest_355250.acf";
// The game's folder under steamapps/common unless its manifest names another.
constexpr std::string_view game_folder = "STAR WARS Tie Fighter";
// The library list and manifests are a few kilobytes; nothing real comes near this.
constexpr std::size_t most_list_bytes = 1 << 20;

// A name that stays one folder down: no separator, no "." or "..".
bool plain_name(std::string_view name) {
  // The name comes out of a file, so it must not be able to lead elsewhere: "..\Other" is refused
  // for its separator and "D:" for its colon. Where char is signed, the bytes of a UTF-8 name are
  // negative, and c >= 0 keeps them from counting as control characters.
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of("/\\:") == std::string_view::npos &&
         std::none_of(name.begin(), name.end(), [](char c) { return c >= 0 && c < 0x20; });
}

void append(std::vector<std::string>& to, std::vector<std::string> more) {
  to.insert(to.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

// The install folder the game's manifest names, or the usual one.
std::string install_dir(const SystemView& system, const std::string& manifest) {
  // A missing manifest is no failure: the usual name is tried, so a game folder left without its
  // manifest can still be found.
  if (!system.is_file(manifest)) return std::string(game_folder);
  const auto text = system.read_text(manifest, most_list_bytes);
  if (!text) return std::string(game_folder);
  // read_vdf keeps what stood before a fault, so a manifest cut short still gives its installdir
  // if that came first. A value that is not a plain name is passed over, and the usual name is
  // returned when no other entry offers one.
  for (const VdfEntry& state : read_vdf(*text).entries) {
    const VdfEntry* dir = state.block ? state.find("installdir") : nullptr;
    if (dir && !dir->block && plain_name(dir->value)) return dir->value;
  }
  return std::string(game_folder);
}

}  // namespace

bool names_the_game(std::string_view name) {
  // Spaces and punctuation drop out before the comparison: "Star Wars - TIE Fighter (1998)"
  // becomes "starwarstiefighter1998", which matches. Digits stay, so "TIE 2 Fighter" becomes
  // "tie2fighter" and does not.
  std::string letters;
  for (char c : name) {
    const char lower = text::ascii_lower(c);
    if ((lower >= 'a' && lower <= 'z') || (lower >= '0' && lower <= '9')) letters += lower;
  }
  return letters.find("tiefighter") != std::string::npos;
}

void Search::install(const std::string& folder, Store store, Prefix prefix) {
  // Named, so that it lasts until the function returns and covers the whole walk below; an unnamed
  // temporary would end on this line.
  const FolderWalk::Place place(walk_, folder);
  for (MissionFolder& found : walk_.mission_folders(folder)) {
    // The launcher is read at this moment, so set_launcher has to come before the search whose
    // installs it labels; results already stored keep theirs.
    result_.folders.push_back(
        {std::move(found.path), store, prefix, found.edition, found.files, launcher_});
  }
}

void Search::installs_named_in(const std::string& parent, Store store, Prefix prefix) {
  // The names are copied out first, so the parent's place has ended, and its look is no longer
  // read, by the time install opens a place for each game folder.
  std::vector<std::string> names;
  {
    const FolderWalk::Place place(walk_, parent);
    const FolderLook* folder = walk_.look(parent);
    if (folder == nullptr) return;
    for (const FolderEntry& entry : folder->entries) {
      if (entry.kind == EntryKind::folder && names_the_game(entry.name)) {
        names.push_back(entry.name);
      }
    }
  }
  // The order of a folder's entries is the system's own; sorting keeps the results in the same
  // order from run to run.
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) install(walk_.join(parent, name), store, prefix);
}

void Search::steam_root(const std::string& root, Prefix prefix, const PathMapper& to_local) {
  std::vector<std::string> named;
  {
    const FolderWalk::Place place(walk_, root);
    const FolderLook* folder = walk_.look(root);
    // Folders are told apart by identity, not by path, so a root named by both the registry and
    // the usual places is searched once. This also marks the root as visited, so a library list
    // that names its own root does not have it searched again below.
    if (folder == nullptr || !walk_.first_visit(Visit::steam_library, folder->identity)) return;
    for (const std::string& steamapps : walk_.child_folders(root, *folder, "steamapps")) {
      const std::string list = walk_.join(steamapps, "libraryfolders.vdf");
      const auto text = walk_.system().read_text(list, most_list_bytes);
      // A list cut short still names the libraries before the damage.
      if (text) append(named, library_paths(read_vdf(*text).entries));
    }
  }
  // The root's own library comes first and is searched even when no list could be read. Its place
  // has ended by now, as steam_library opens one itself.
  steam_library(root, prefix);
  for (const std::string& name : named) {
    // A name that cannot be made a local path is skipped alone; the libraries after it are still
    // searched.
    const std::optional<std::string> library = to_local(name);
    if (!library) continue;
    const FolderWalk::Place place(walk_, *library);
    const FolderLook* look = walk_.look(*library);
    if (look != nullptr && walk_.first_visit(Visit::steam_library, look->identity)) {
      steam_library(*library, prefix);
    }
  }
}

// A library holds the game in steamapps/common, and Proton's prefixes in steamapps/compatdata,
// under every case of those names that is there.
void Search::steam_library(const std::string& library, Prefix prefix) {
  std::vector<std::string> games;
  {
    const FolderWalk::Place place(walk_, library);
    const FolderLook* folder = walk_.look(library);
    if (folder == nullptr) return;
    for (const std::string& steamapps : walk_.child_folders(library, *folder, "steamapps")) {
      const FolderLook* apps = walk_.look(steamapps);
      if (apps == nullptr) continue;
      // Read for each steamapps folder, since a manifest speaks only for the common folder beside
      // it.
      const std::string dir = install_dir(walk_.system(), walk_.join(steamapps, game_manifest));
      for (const std::string& common : walk_.child_folders(steamapps, *apps, "common")) {
        const FolderLook* in_common = walk_.look(common);
        if (in_common != nullptr) append(games, walk_.child_folders(common, *in_common, dir));
      }
      // Only a library outside any prefix is asked for Proton prefixes, so a Steam found inside a
      // prefix adds no further ones.
      if (prefix == Prefix::none) proton_prefixes_in(steamapps, *apps);
    }
  }
  for (const std::string& game : games) install(game, Store::steam, prefix);
}

void Search::proton_prefixes_in(const std::string& steamapps, const FolderLook& apps) {
  for (const std::string& compatdata : walk_.child_folders(steamapps, apps, "compatdata")) {
    const FolderLook* ids = walk_.look(compatdata);
    if (ids == nullptr) continue;
    std::vector<std::string> names;
    for (const FolderEntry& entry : ids->entries) {
      if (entry.kind == EntryKind::folder) names.push_back(entry.name);
    }
    // The order is that of text, not of numbers: "1000" comes before "99". Every folder counts,
    // whatever its name, and "pfx" is joined without looking whether it is there.
    std::sort(names.begin(), names.end());
    for (const std::string& id : names) {
      proton_prefixes_.push_back(walk_.join(walk_.join(compatdata, id), "pfx"));
    }
  }
}

// Call it last and once: the result is moved out, and cut_short is taken from the walk as it
// stands now.
SearchResult Search::take() {
  result_.cut_short = walk_.cut_short();
  return std::move(result_);
}

}  // namespace hw::installs
