// The places of a Windows system: the registry's keys of Steam, GOG and the retail CD, and the
// usual folders. The same places are searched on Windows itself and in a Wine prefix.
#include <array>

#include "installs/search.hpp"

namespace hw::installs {
namespace {

// Each key in the 64-bit view and in the 32-bit view, where 32-bit installers write.
constexpr std::array<std::string_view, 2> steam_uninstall_keys = {
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Steam App 355250",
    "SOFTWARE\\WOW6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Steam App 355250"};
// A single key, read from the user's hive, so it has no second form for the 32-bit view; the
// search wraps it in a span of one.
constexpr std::string_view steam_user_key = "Software\\Valve\\Steam";
constexpr std::array<std::string_view, 2> gog_game_keys = {"SOFTWARE\\WOW6432Node\\GOG.com\\Games",
                                                           "SOFTWARE\\GOG.com\\Games"};
constexpr std::array<std::string_view, 2> retail_keys = {
    "SOFTWARE\\WOW6432Node\\LucasArts Entertainment Company LLC\\TIE95\\1.0",
    "SOFTWARE\\LucasArts Entertainment Company LLC\\TIE95\\1.0"};

bool is_drive_path(std::string_view path) {
  // A path under three characters gives '\0', which is no letter, so the return stops before it
  // reads path[1] or path[2]. "C:Games" is refused because it depends on the drive's current
  // folder, and "\\server\share" because it starts with no letter.
  const char drive = path.size() >= 3 ? path[0] : '\0';
  const bool letter = (drive >= 'A' && drive <= 'Z') || (drive >= 'a' && drive <= 'z');
  return letter && path[1] == ':' && (path[2] == '\\' || path[2] == '/');
}

bool has_control(std::string_view path) {
  for (char c : path) {
    // Bytes of 0x80 and above are negative where char is signed; c >= 0 lets them through as parts
    // of a name.
    if (c >= 0 && c < 0x20) return true;
  }
  return false;
}

void each_value(const Registry& registry, Hive hive, std::span<const std::string_view> keys,
                std::string_view name, const PathMapper& to_local,
                const std::function<void(const std::string&)>& take) {
  // Every key is tried, even after one has given a path. A missing value, or one that to_local
  // refuses, skips that key alone.
  for (std::string_view key : keys) {
    if (const auto value = registry.value(hive, key, name)) {
      if (const auto path = to_local(*value)) take(*path);
    }
  }
}

}  // namespace

// PrefixRegistry keeps only the keys it is asked for, so a key that search_windows_places reads
// but this list lacks would look absent in a Wine prefix. A new key needs a row here and a larger
// array size: now 2 + 1 + 2 + 2 = 7.
std::array<std::string_view, 7> registry_keys_searched() {
  return {steam_uninstall_keys[0], steam_uninstall_keys[1], steam_user_key, gog_game_keys[0],
          gog_game_keys[1],        retail_keys[0],          retail_keys[1]};
}

void search_windows_places(Search& search, const Registry& registry, const PathMapper& to_local,
                           const WindowsPlaces& usual, Prefix prefix) {
  each_value(registry, Hive::local_machine, steam_uninstall_keys, "InstallLocation", to_local,
             [&](const std::string& path) { search.install(path, Store::steam, prefix); });
  // to_local is passed on as well, because the library list under this root holds paths that need
  // the same mapping.
  each_value(registry, Hive::current_user, std::span(&steam_user_key, 1), "SteamPath", to_local,
             [&](const std::string& path) { search.steam_root(path, prefix, to_local); });
  for (std::string_view games : gog_game_keys) {
    // Each subkey stands for one game. Its gameName value decides, not the subkey's own name, and
    // an entry without a name or a path is passed over.
    for (const std::string& id : registry.subkeys(Hive::local_machine, games)) {
      const std::string key = std::string(games) + "\\" + id;
      const auto name = registry.value(Hive::local_machine, key, "gameName");
      const auto path = registry.value(Hive::local_machine, key, "path");
      if (!name || !names_the_game(*name) || !path) continue;
      if (const auto local = to_local(*path)) search.install(*local, Store::gog, prefix);
    }
  }
  each_value(registry, Hive::local_machine, retail_keys, "Install Path", to_local,
             [&](const std::string& path) { search.install(path, Store::retail_cd, prefix); });
  // The usual folders come after the registry's. They are given as Windows paths and go through
  // to_local too, so the same list form serves Windows and a prefix. A Steam root the registry
  // already led to is dropped by steam_root.
  for (const std::string& root : usual.steam_roots) {
    if (const auto path = to_local(root)) search.steam_root(*path, prefix, to_local);
  }
  for (const std::string& parent : usual.gog_parents) {
    // No registry value vouches for the games in these folders, so the name of each game folder
    // has to name the game.
    if (const auto path = to_local(parent)) search.installs_named_in(*path, Store::gog, prefix);
  }
}

SearchResult find_windows_installs(const SystemView& system) {
  Search search(system, '\\');
  // Windows names its folders in any case already; only the separators are made its own.
  const PathMapper to_local = [](std::string_view path) -> std::optional<std::string> {
    if (!is_drive_path(path) || has_control(path)) return std::nullopt;
    // For example, "c:/program files (x86)/steam/" becomes "c:\program files (x86)\steam".
    // Trailing separators go only while more than three characters are left, so "D:\" stays the
    // root of its drive and does not become "D:".
    std::string local(path);
    for (char& c : local) {
      if (c == '/') c = '\\';
    }
    while (local.size() > 3 && local.back() == '\\') local.pop_back();
    return local;
  };
  const std::string drive = system.environment("SystemDrive").value_or("C:");
  WindowsPlaces usual;
  for (const char* variable : {"ProgramFiles(x86)", "ProgramFiles"}) {
    // An unset variable adds no folder, so no path is built from an empty start.
    if (const auto folder = system.environment(variable)) {
      usual.steam_roots.push_back(*folder + "\\Steam");
      usual.gog_parents.push_back(*folder + "\\GOG Galaxy\\Games");
    }
  }
  usual.gog_parents.push_back(drive + "\\GOG Games");
  // The places are recorded before the search and whether or not they exist, since they are what
  // the player is told when nothing is found. They come from the same lists that are searched, so
  // the two agree.
  search.looked_in("the registry's keys of Steam, GOG and the retail CD");
  for (const std::string& root : usual.steam_roots) search.looked_in(root);
  for (const std::string& parent : usual.gog_parents) search.looked_in(parent);
  // A SystemView is itself a Registry, so the system is passed as the registry to read.
  search_windows_places(search, system, to_local, usual, Prefix::none);
  return search.take();
}

}  // namespace hw::installs
