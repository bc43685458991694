// Installs and the Steam store's roots and libraries, wherever they are found.
#include <algorithm>

#include "installs/search.hpp"
#include "installs/vdf.hpp"
#include "text/ascii_case.hpp"

namespace hw::installs {
namespace {

constexpr std::string_view game_manifest = "appmanifest_355250.acf";
// The game's folder under steamapps/common unless its manifest names another.
constexpr std::string_view game_folder = "STAR WARS Tie Fighter";
// The library list and manifests are a few kilobytes; nothing real comes near this.
constexpr std::size_t most_list_bytes = 1 << 20;

// A name that stays one folder down: no separator, no "." or "..".
bool plain_name(std::string_view name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of("/\\:") == std::string_view::npos &&
         std::none_of(name.begin(), name.end(), [](char c) { return c >= 0 && c < 0x20; });
}

// The install folder the game's manifest names, or the usual one.
std::string install_dir(const SystemView& system, const std::string& manifest) {
  if (!system.is_file(manifest)) return std::string(game_folder);
  const auto text = system.read_text(manifest, most_list_bytes);
  if (!text) return std::string(game_folder);
  const auto top = parse_vdf(*text);
  if (!top) return std::string(game_folder);
  for (const VdfEntry& state : *top) {
    const VdfEntry* dir = state.block ? state.find("installdir") : nullptr;
    if (dir && !dir->block && plain_name(dir->value)) return dir->value;
  }
  return std::string(game_folder);
}

}  // namespace

bool names_the_game(std::string_view name) {
  std::string letters;
  for (char c : name) {
    const char lower = text::ascii_lower(c);
    if ((lower >= 'a' && lower <= 'z') || (lower >= '0' && lower <= '9')) letters += lower;
  }
  return letters.find("tiefighter") != std::string::npos;
}

void Search::install(const std::string& folder, Store store, Prefix prefix) {
  for (MissionFolder& found : walk_.mission_folders(folder)) {
    result_.folders.push_back({std::move(found.path), store, prefix, found.edition});
  }
}

void Search::installs_named_in(const std::string& parent, Store store, Prefix prefix) {
  const std::optional<FolderLook> folder = walk_.look(parent);
  if (!folder) return;
  std::vector<std::string> names;
  for (const FolderEntry& entry : folder->entries) {
    if (entry.kind == EntryKind::folder && names_the_game(entry.name)) names.push_back(entry.name);
  }
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) install(walk_.join(parent, name), store, prefix);
}

void Search::steam_root(const std::string& root, Prefix prefix, const PathMapper& to_local) {
  const std::optional<FolderLook> folder = walk_.look(root);
  if (!folder || !walk_.first_visit(Visit::steam_library, folder->identity)) return;
  steam_library(root, prefix);
  const std::optional<std::string> steamapps = walk_.child_folder(root, *folder, "steamapps");
  if (!steamapps) return;
  const std::string list = walk_.join(*steamapps, "libraryfolders.vdf");
  const auto text = walk_.system().read_text(list, most_list_bytes);
  const auto top = text ? parse_vdf(*text) : std::nullopt;
  if (!top) return;
  for (const std::string& named : library_paths(*top)) {
    const std::optional<std::string> library = to_local(named);
    if (!library) continue;
    const std::optional<FolderLook> look = walk_.look(*library);
    if (look && walk_.first_visit(Visit::steam_library, look->identity)) {
      steam_library(*library, prefix);
    }
  }
}

// A library holds the game in steamapps/common, and Proton's prefixes in steamapps/compatdata.
void Search::steam_library(const std::string& library, Prefix prefix) {
  const std::optional<FolderLook> folder = walk_.look(library);
  if (!folder) return;
  const std::optional<std::string> steamapps = walk_.child_folder(library, *folder, "steamapps");
  const std::optional<FolderLook> apps = steamapps ? walk_.look(*steamapps) : std::nullopt;
  if (!apps) return;
  const std::string dir = install_dir(walk_.system(), walk_.join(*steamapps, game_manifest));
  if (const auto common = walk_.child_folder(*steamapps, *apps, "common")) {
    if (const auto games = walk_.look(*common)) {
      if (const auto game = walk_.child_folder(*common, *games, dir)) {
        install(*game, Store::steam, prefix);
      }
    }
  }
  if (prefix != Prefix::none) return;  // a prefix's own Steam runs no Proton
  const auto compatdata = walk_.child_folder(*steamapps, *apps, "compatdata");
  const auto ids = compatdata ? walk_.look(*compatdata) : std::nullopt;
  if (!ids) return;
  std::vector<std::string> names;
  for (const FolderEntry& entry : ids->entries) {
    if (entry.kind == EntryKind::folder) names.push_back(entry.name);
  }
  std::sort(names.begin(), names.end());
  for (const std::string& id : names) {
    proton_prefixes_.push_back(walk_.join(walk_.join(*compatdata, id), "pfx"));
  }
}

}  // namespace hw::installs
