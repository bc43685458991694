// The search for installs over a home of 100,000 files that holds one Steam install: its time
// against a floor that only lists the folders the install's three mission folders and their
// parents are (the least any search must read to find and tell them), how many folders it looked
// at, and how many of those lie outside the places it searches (there should be none).
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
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
    looked.push_back(path);
    return real_.look(path);
  }
  bool is_file(const std::string& path) const override { return real_.is_file(path); }
  std::optional<std::string> read_text(const std::string& path, std::size_t limit) const override {
    return real_.read_text(path, limit);
  }
  mutable std::vector<std::string> looked;

 private:
  const installs::SystemView& real_;
};

void touch(const fs::path& file) {
  std::ofstream out(file, std::ios::binary);
}

std::size_t files_under(const fs::path& folder) {
  std::size_t count = 0;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    count += entry.is_regular_file();
  return count;
}

// The home: the install (three editions, 271 files), 20 other games of the same library, and
// the rest spread over folders such as a home holds, to 100,000 files in all.
struct Home {
  ScratchFolder folder;
  fs::path game;
  std::vector<fs::path> mission_folders;
  Home() {
    const fs::path root = folder.path() / ".local/share/Steam";
    game = root / "steamapps/common/STAR WARS Tie Fighter";
    for (const char* edition : {"classic", "collectors_cd", "remastered"}) {
      mission_folders.push_back(game / edition / "MISSION");
      sample::write_sample_missions(mission_folders.back());
    }
    for (const char* name : {"TRAIN.TIE", "B8M1AM.TIE", "HM1W.TIE"}) {
      touch(game / "collectors_cd/MISSION" / name);
      touch(game / "remastered/MISSION" / name);
    }
    touch(game / "remastered/TIE95.EXE");
    std::ofstream(root / "steamapps/libraryfolders.vdf")
        << "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"" << root.string()
        << "\"\n\t}\n}\n";
    for (int g = 0; g < 20; ++g) {
      const fs::path other = root / "steamapps/common" / ("Game " + std::to_string(g)) / "data";
      fs::create_directories(other);
      for (int f = 0; f < 50; ++f) touch(other / ("f" + std::to_string(f)));
    }
    std::size_t files = files_under(folder.path());
    const char* areas[] = {"Documents", "Music", ".cache/app", ".local/share/app", ".config/app"};
    for (int d = 0; files < 100000; ++d) {
      const fs::path sub = folder.path() / areas[d % 5] / ("d" + std::to_string(d));
      fs::create_directories(sub);
      for (int f = 0; f < 100 && files < 100000; ++f, ++files)
        touch(sub / ("f" + std::to_string(f)));
    }
  }
};

// Lists a folder as the search must, and nothing more.
std::size_t list(const fs::path& folder) {
  DIR* dir = opendir(folder.c_str());
  std::size_t entries = 0;
  if (dir == nullptr) return 0;
  while (readdir(dir) != nullptr) ++entries;
  closedir(dir);
  return entries;
}

void SearchAHomeOf100000Files(benchmark::State& state) {
  static const Home home;
  setenv("HOME", home.folder.path().c_str(), 1);
  unsetenv("XDG_DATA_HOME");
  unsetenv("WINEPREFIX");
  const auto real = installs::system_view_here();
  const CountingView view(*real);
  Clock::duration search{};
  Clock::duration floor{};
  std::size_t found = 0;
  for (auto _ : state) {
    view.looked.clear();
    auto start = Clock::now();
    const installs::SearchResult result = installs::find_installs(view);
    search += Clock::now() - start;
    found = result.folders.size();
    start = Clock::now();
    std::size_t entries = 0;
    for (const fs::path& mission : home.mission_folders) {
      entries += list(mission) + list(mission.parent_path());
    }
    floor += Clock::now() - start;
    benchmark::DoNotOptimize(entries);
  }
  const std::vector<std::string> places = {"/.local/share/Steam", "/.steam/steam",
                                           "/.var/app/com.valvesoftware.Steam", "/GOG Games",
                                           "/.wine"};
  std::size_t outside = 0;
  for (const std::string& path : view.looked) {
    bool in_place = false;
    for (const std::string& place : places) {
      in_place = in_place || path.starts_with(home.folder.path().string() + place);
    }
    outside += in_place ? 0 : 1;
  }
  const auto n = static_cast<double>(state.iterations());
  const double search_us = std::chrono::duration<double, std::micro>(search).count() / n;
  const double floor_us = std::chrono::duration<double, std::micro>(floor).count() / n;
  state.counters["search_us"] = search_us;
  state.counters["floor_us"] = floor_us;
  state.counters["ratio"] = search_us / floor_us;
  state.counters["folders_looked"] = static_cast<double>(view.looked.size());
  state.counters["looked_outside"] = static_cast<double>(outside);
  state.counters["found"] = static_cast<double>(found);
  state.counters["under_50ms"] = search_us < 50000 ? 1 : 0;
}
BENCHMARK(SearchAHomeOf100000Files)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hw::bench
