// The places of Linux and other POSIX systems, in the user's home: the Steam roots (the native
// one, the Flatpak's and the snap's), GOG's folder, Wine's and Proton's prefixes, and the
// launchers' places (launcher_places.cpp).
#include "installs/prefix_registry.hpp"
#include "installs/search.hpp"
#include "text/ascii_case.hpp"

namespace hw::installs {
namespace {

// A prefix's registry is a few megabytes; the limit only keeps a stray file from being read.
constexpr std::size_t most_registry_bytes = 64 << 20;

std::optional<std::string> absolute(std::string_view path) {
  if (!path.starts_with('/') || path.find('\0') != std::string_view::npos) return std::nullopt;
  return std::string(path);
}

// A Windows path of the prefix as this system names it: C: is drive_c, every other drive a
// link in dosdevices, and each name matched ignoring case, as Windows programs wrote them.
std::optional<std::string> in_prefix(Search& search, const std::string& prefix,
                                     std::string_view path) {
  const char drive = path.size() >= 3 ? text::ascii_lower(path[0]) : '\0';
  if (drive < 'a' || drive > 'z' || path[1] != ':' || (path[2] != '\\' && path[2] != '/')) {
    return std::nullopt;
  }
  FolderWalk& walk = search.walk();
  std::string base = drive == 'c'
                         ? walk.join(prefix, "drive_c")
                         : walk.join(walk.join(prefix, "dosdevices"), std::string{drive, ':'});
  std::vector<std::string> names;
  std::string name;
  for (char c : path.substr(3)) {
    if (c == '\\' || c == '/') {
      if (!name.empty()) names.push_back(std::move(name));
      name.clear();
    } else if (c == '\0') {
      return std::nullopt;
    } else {
      name += c;
    }
  }
  if (!name.empty()) names.push_back(std::move(name));
  for (const std::string& n : names) {
    if (n == "." || n == "..") return std::nullopt;
  }
  return walk.resolve(std::move(base), names);
}

}  // namespace

void search_wine_prefix(Search& search, const std::string& prefix, Prefix kind) {
  FolderWalk& walk = search.walk();
  const FolderWalk::Place place(walk, prefix);
  const FolderLook* folder = walk.look(prefix);
  if (folder == nullptr || !walk.first_visit(Visit::prefix, folder->identity)) return;
  if (!walk.child_folder(prefix, *folder, "drive_c")) return;
  const SystemView& system = walk.system();
  const std::string machine =
      system.read_text(walk.join(prefix, "system.reg"), most_registry_bytes).value_or("");
  const std::string user =
      system.read_text(walk.join(prefix, "user.reg"), most_registry_bytes).value_or("");
  const auto keys = registry_keys_searched();
  const PrefixRegistry registry(machine, user, keys);
  const PathMapper to_local = [&search, &prefix](std::string_view path) {
    return in_prefix(search, prefix, path);
  };
  const WindowsPlaces usual{{"C:\\Program Files (x86)\\Steam", "C:\\Program Files\\Steam"},
                            {"C:\\GOG Games", "C:\\Program Files (x86)\\GOG Galaxy\\Games"}};
  search_windows_places(search, registry, to_local, usual, kind);
}

SearchResult find_posix_installs(const SystemView& system) {
  Search search(system, '/');
  const std::optional<std::string> home = system.environment("HOME");
  std::vector<std::string> steam_roots;
  if (const auto data = system.environment("XDG_DATA_HOME"))
    steam_roots.push_back(*data + "/Steam");
  std::vector<std::string> prefixes;
  if (const auto prefix = system.environment("WINEPREFIX")) prefixes.push_back(*prefix);
  std::optional<std::string> gog;
  if (home) {
    // ~/.steam/root and ~/.steam/steam are links to one of the others, searched once.
    for (const char* root : {"/.local/share/Steam", "/.steam/steam", "/.steam/root",
                             "/.var/app/com.valvesoftware.Steam/.local/share/Steam",
                             "/snap/steam/common/.local/share/Steam"}) {
      if (steam_roots.empty() || steam_roots.front() != *home + root) {
        steam_roots.push_back(*home + root);
      }
    }
    gog = *home + "/GOG Games";
    prefixes.push_back(*home + "/.wine");
  }
  for (const std::string& root : steam_roots) search.looked_in(root);
  if (gog) search.looked_in(*gog);
  for (const std::string& prefix : prefixes) search.looked_in(prefix);
  if (home) launcher_places_looked_in(search, *home);
  search.looked_in("the Proton prefixes of the Steam libraries");

  for (const std::string& root : steam_roots) search.steam_root(root, Prefix::none, absolute);
  if (gog) search.installs_named_in(*gog, Store::gog, Prefix::none);
  for (const std::string& prefix : prefixes) search_wine_prefix(search, prefix, Prefix::wine);
  if (home) search_launcher_places(search, *home, absolute);
  // Copied: searching a prefix adds nothing to the list, but the list must not move under it.
  const std::vector<std::string> proton = search.proton_prefixes();
  for (const std::string& prefix : proton) search_wine_prefix(search, prefix, Prefix::proton);
  return search.take();
}

}  // namespace hw::installs
