// The search for installs over homes of 100,000 and 1,000,000 files that hold one Steam install:
// its time against a floor that only lists the folders the install's three mission folders and
// their parents are (the least any search must read to find and tell them), how many folders it
// looked at, and how many of those lie outside the places it searches (there should be none).
// And the search over 100 and 300 Proton prefixes with registries of a real prefix's size, against
// `grep -c` over the same registry files in the same run.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench_support.hpp"
#include "installs/install_search.hpp"
#include "sample_missions.hpp"

namespace hw::bench {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The system's own view, with every folder looked at counted.
class CountingView : public installs::SystemView {
 public:
  // Holds only a reference, so the wrapped view must outlive this one.
  explicit CountingView(const installs::SystemView& real) : real_(real) {}
  std::optional<std::string> value(installs::Hive h, std::string_view k,
                                   std::string_view n) const override {
    return real_.value(h, k, n);
  }
  std::vector<std::string> subkeys(installs::Hive h, std::string_view k) const override {
    return real_.subkeys(h, k);
  }
  std::optional<std::string> environment(std::string_view name) const override {
    return real_.environment(name);
  }
  std::optional<installs::FolderLook> look(const std::string& path) const override {
    // Noted before the real look and whatever its result, so a missing folder counts and one
    // looked at twice counts twice. is_file and read_text are passed on without being noted.
    looked.push_back(path);
    return real_.look(path);
  }
  bool is_file(const std::string& path) const override { return real_.is_file(path); }
  std::optional<std::string> read_text(const std::string& path, std::size_t limit) const override {
    return real_.read_text(path, limit);
  }
  // Mutable because look is const in the interface. It grows until the caller clears it.
  mutable std::vector<std::string> looked;

 private:
  const installs::SystemView& real_;
};

void touch(const fs::path& file) {
  // Without O_TRUNC, a file that is already there keeps its content; a new one is empty.
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  if (fd >= 0) ::close(fd);
}

std::size_t files_under(const fs::path& folder) {
  std::size_t count = 0;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    count += entry.is_regular_file();
  return count;
}

// The home: the install (three editions, 271 files), 20 other games of the same library, and
// the rest spread over folders such as a home holds, to `all_files` files in all.
struct Home {
  // Owns the whole tree: when the Home goes, everything below this folder is removed with it.
  ScratchFolder folder;
  fs::path game;
  std::vector<fs::path> mission_folders;
  explicit Home(std::size_t all_files) {
    const fs::path root = folder.path() / ".local/share/Steam";
    game = root / "steamapps/common/STAR WARS Tie Fighter";
    for (const char* edition : {"classic", "collectors_cd", "remastered"}) {
      mission_folders.push_back(game / edition / "MISSION");
      sample::write_sample_missions(mission_folders.back());
    }
    // These names go into two of the three editions only; the classic folder does not get them
    // here.
    for (const char* name : {"TRAIN.TIE", "B8M1AM.TIE", "HM1W.TIE"}) {
      touch(game / "collectors_cd/MISSION" / name);
      touch(game / "remastered/MISSION" / name);
    }
    touch(game / "remastered/TIE95.EXE");
    // The library list names the Steam folder itself as its one library. The temporary stream
    // closes at the end of the statement, so the file is complete before the count below.
    std::ofstream(root / "steamapps/libraryfolders.vdf")
        << "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"" << root.string()
        << "\"\n\t}\n}\n";
    // 20 games of 50 files, 1,000 files that share the library with the install but are no part of
    // it.
    for (int g = 0; g < 20; ++g) {
      const fs::path other = root / "steamapps/common" / ("Game " + std::to_string(g)) / "data";
      fs::create_directories(other);
      for (int f = 0; f < 50; ++f) touch(other / ("f" + std::to_string(f)));
    }
    // Counted on the disk rather than added up from the steps above, so a change to the sample
    // missions or the games leaves the total right.
    std::size_t files = files_under(folder.path());
    const char* areas[] = {"Documents", "Music", ".cache/app", ".local/share/app", ".config/app"};
    // Folders go round the five areas: d = 7 makes .cache/app/d7. If the files made so far already
    // reach all_files, nothing is added.
    for (int d = 0; files < all_files; ++d) {
      const fs::path sub = folder.path() / areas[d % 5] / ("d" + std::to_string(d));
      fs::create_directories(sub);
      // Both limits are needed: at most 100 files go into a folder, and the last folder is cut
      // short so that the total is met exactly.
      for (int f = 0; f < 100 && files < all_files; ++f, ++files)
        touch(sub / ("f" + std::to_string(f)));
    }
  }
};

// Lists a folder as the search must, and nothing more.
std::size_t list(const fs::path& folder) {
  DIR* dir = opendir(folder.c_str());
  // The count takes in the "." and ".." entries. It matters only as a result the caller can hand
  // to DoNotOptimize, so that the reading is not dropped.
  std::size_t entries = 0;
  if (dir == nullptr) return 0;
  while (readdir(dir) != nullptr) ++entries;
  closedir(dir);
  return entries;
}

void SearchAHome(benchmark::State& state) {
  // The library may call this function several times for one argument while it settles the number
  // of iterations. The map keeps each home, so its files are made once per size and removed when
  // the process ends.
  static std::map<std::int64_t, std::unique_ptr<Home>> homes;
  std::unique_ptr<Home>& made = homes[state.range(0)];
  if (!made) made = std::make_unique<Home>(static_cast<std::size_t>(state.range(0)));
  const Home& home = *made;
  // Set before the view is made, so that the search sees the made home. The other two variables
  // are cleared because values from the developer's own shell could point it elsewhere.
  setenv("HOME", home.folder.path().c_str(), 1);
  unsetenv("XDG_DATA_HOME");
  unsetenv("WINEPREFIX");
  const auto real = installs::system_view_here();
  const CountingView view(*real);
  Clock::duration search{};
  Clock::duration floor{};
  std::size_t found = 0;
  for (auto _ : state) {
    // Cleared outside the timed part, so that after the loop the list holds the looks of the last
    // search alone and not the sum of all iterations.
    view.looked.clear();
    auto start = Clock::now();
    const installs::SearchResult result = installs::find_installs(view);
    search += Clock::now() - start;
    found = result.folders.size();
    start = Clock::now();
    std::size_t entries = 0;
    // Three mission folders and their three parents make six listings per iteration.
    for (const fs::path& mission : home.mission_folders) {
      entries += list(mission) + list(mission.parent_path());
    }
    floor += Clock::now() - start;
    benchmark::DoNotOptimize(entries);
  }
  // Paths below the home, compared as plain text prefixes. If the search gains a place, it has to
  // be added here too, or its looks are counted as outside.
  const std::vector<std::string> places = {"/.local/share/Steam",
                                           "/.steam/steam",
                                           "/.steam/root",
                                           "/.var/app/com.valvesoftware.Steam",
                                           "/snap/steam",
                                           "/GOG Games",
                                           "/.wine",
                                           "/Games",
                                           "/.local/share/bottles",
                                           "/.var/app/com.usebottles.bottles"};
  std::size_t outside = 0;
  // Only a path that begins with the home and one of the places is inside. The home folder itself,
  // or Documents/d0 in it, counts as outside, and so does a path beyond the home.
  for (const std::string& path : view.looked) {
    bool in_place = false;
    for (const std::string& place : places) {
      in_place = in_place || path.starts_with(home.folder.path().string() + place);
    }
    outside += in_place ? 0 : 1;
  }
  const auto n = static_cast<double>(state.iterations());
  // The sums run over all iterations, so dividing by their number gives the mean of one search,
  // and likewise of one floor pass.
  const double search_us = std::chrono::duration<double, std::micro>(search).count() / n;
  const double floor_us = std::chrono::duration<double, std::micro>(floor).count() / n;
  state.counters["search_us"] = search_us;
  state.counters["floor_us"] = floor_us;
  state.counters["ratio"] = search_us / floor_us;
  state.counters["folders_looked"] = static_cast<double>(view.looked.size());
  state.counters["looked_outside"] = static_cast<double>(outside);
  state.counters["found"] = static_cast<double>(found);
  // 1 or 0, so that the limit can be read straight from the results: 50,000 microseconds are 50
  // ms.
  state.counters["under_50ms"] = search_us < 50000 ? 1 : 0;
}
// The time the library itself reports covers the search and the floor together; the counters are
// what tell them apart.
BENCHMARK(SearchAHome)->ArgName("files")->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

// A registry file shaped like a prefix's: keys of classes, interfaces and settings, each with a
// time and a few values of every kind, to about `size` bytes; the GOG key with the game's path
// when `with_game`.
std::string registry_text(std::size_t size, bool with_game, std::mt19937& random) {
  // Four backslashes in this source become two in the text, which is how a registry file writes
  // one within a key or a string.
  std::string text =
      "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n#arch=win64\n\n";
  const char* roots[] = {"Software\\\\Classes\\\\CLSID\\\\", "Software\\\\Classes\\\\Interface\\\\",
                         "Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Fonts\\\\",
                         "System\\\\CurrentControlSet\\\\Services\\\\"};
  // The game's key comes first and counts towards the size, so a file with it is about as long as
  // one without.
  if (with_game) {
    text +=
        "[Software\\\\Wow6432Node\\\\GOG.com\\\\Games\\\\1207658922] 1700000000\n"
        "#time=1da2c3b4d5e6f70\n\"gameName\"=\"Star Wars: TIE Fighter\"\n"
        "\"path\"=\"C:\\\\GOG Games\\\\TIE Fighter\"\n\n";
  }
  // The size is tested before a key is added and keys are never cut, so the text ends with the
  // first whole key that reaches it. For n = 9 the key is under Interface, with ole9.dll and the
  // flags 00000001.
  for (unsigned n = 0; text.size() < size; ++n) {
    const unsigned id = static_cast<unsigned>(random());
    text += "[" + std::string(roots[n % 4]) + "{" + std::to_string(id) +
            "-0000-0000-C000-000000000046}\\\\InprocServer32] 1700000000\n#time=1d9c4e1a2b3c4d5\n"
            "@=\"C:\\\\windows\\\\system32\\\\ole" +
            std::to_string(n) +
            ".dll\"\n"
            "\"ThreadingModel\"=\"Both\"\n\"Flags\"=dword:0000000" +
            std::to_string(n % 8) + "\n\"Data\"=hex:00,5b,01,5d,02,\\\n  03,04\n\n";
  }
  return text;
}

// Prefixes as Proton makes them, each with drive_c and the two registry files.
struct Prefixes {
  ScratchFolder folder;
  std::vector<std::string> registry_files;
  explicit Prefixes(int count) {
    // One generator with a fixed seed runs through all the files: their ids differ from file to
    // file, yet each run makes the same text. Changing the order of the registry_text calls
    // changes the files.
    std::mt19937 random(7);
    const fs::path compatdata = folder.path() / ".local/share/Steam/steamapps/compatdata";
    // Each prefix holds about 1.85 MB of registry text, so 100 prefixes take some 185 MB and 300
    // some 555 MB of the temporary folder.
    for (int i = 0; i < count; ++i) {
      const fs::path pfx = compatdata / std::to_string(100000 + i) / "pfx";
      fs::create_directories(pfx / "drive_c/windows/system32");
      fs::create_directories(pfx / "drive_c/Program Files (x86)");
      fs::create_directories(pfx / "dosdevices");
      // Only the last prefix has the game, with 100 prefixes the one named 100099.
      const bool game = i == count - 1;
      std::ofstream(pfx / "system.reg", std::ios::binary) << registry_text(1700000, game, random);
      std::ofstream(pfx / "user.reg", std::ios::binary) << registry_text(150000, false, random);
      registry_files.push_back((pfx / "system.reg").string());
      registry_files.push_back((pfx / "user.reg").string());
      // The folder that the registry's C:\GOG Games\TIE Fighter stands for, with drive_c as C:, so
      // that key and files agree.
      if (game) sample::write_sample_missions(pfx / "drive_c/GOG Games/TIE Fighter/MISSION");
    }
  }
};

// `grep -c` over the files, as its own process, its output thrown away.
void grep_count(const std::vector<std::string>& files) {
  // The text sought is in none of the made files, so no match can let grep stop before the end of
  // one.
  std::vector<std::string> words = {"grep", "-c", "Steam App 355250"};
  words.insert(words.end(), files.begin(), files.end());
  std::vector<char*> argv;
  // argv points into the strings of words, so words must be complete by now and stay unchanged
  // until the process is started.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  // Found through PATH. The wait belongs to the measured work: without it the time would cover
  // only the start of grep, not its reading.
  if (posix_spawnp(&pid, "grep", &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    ::waitpid(pid, &status, 0);
  }
  posix_spawn_file_actions_destroy(&actions);
}

void SearchProtonPrefixes(benchmark::State& state) {
  // Kept across calls as in SearchAHome, since writing the registries takes far longer than a
  // search should.
  static std::map<std::int64_t, std::unique_ptr<Prefixes>> made;
  std::unique_ptr<Prefixes>& prefixes = made[state.range(0)];
  if (!prefixes) prefixes = std::make_unique<Prefixes>(static_cast<int>(state.range(0)));
  // The same settings as for SearchAHome. They hold for the whole process, so each benchmark sets
  // its own home before making its view.
  setenv("HOME", prefixes->folder.path().c_str(), 1);
  unsetenv("XDG_DATA_HOME");
  unsetenv("WINEPREFIX");
  const auto view = installs::system_view_here();
  Clock::duration search{};
  Clock::duration grep{};
  std::size_t found = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    // The plain view is used here, with no counting in the measured time.
    found = installs::find_installs(*view).folders.size();
    search += Clock::now() - start;
    start = Clock::now();
    // Includes starting and ending a process each time, which the search, running within this one,
    // does not pay.
    grep_count(prefixes->registry_files);
    grep += Clock::now() - start;
  }
  const auto n = static_cast<double>(state.iterations());
  const double search_ms = std::chrono::duration<double, std::milli>(search).count() / n;
  const double grep_ms = std::chrono::duration<double, std::milli>(grep).count() / n;
  state.counters["search_ms"] = search_ms;
  state.counters["grep_ms"] = grep_ms;
  // Below 1 the search over the prefixes is quicker than grep over their registry files.
  state.counters["ratio"] = search_ms / grep_ms;
  state.counters["found"] = static_cast<double>(found);
}
BENCHMARK(SearchProtonPrefixes)
    ->ArgName("prefixes")
    ->Arg(100)
    ->Arg(300)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hw::bench
