// Drawing a screen through the console operations into a terminal that throws the bytes away:
// the cost of the screens themselves, without any terminal behind them.
#include <benchmark/benchmark.h>

#include <string>

#include "program/screen_loop.hpp"
#include "shell/console.hpp"
#include "shell/random.hpp"
#include "shell/session.hpp"
#include "support/mission_folder.hpp"
#include "terminal/terminal.hpp"

namespace hw::bench {
namespace {

// Counts the bytes and answers every wait with the same key.
class NullTerminal final : public Terminal {
 public:
  explicit NullTerminal(Key key) : key_(std::move(key)) {}
  void write(std::string_view bytes) override { written += bytes.size(); }
  void start_screen() override {}
  Key wait_key() override { return key_; }
  std::size_t written = 0;

 private:
  Key key_;
};

// One screen drawn, answered with `key` so that it returns at once.
void DrawScreen(benchmark::State& state, ScreenId screen, const char* key) {
  test::MissionFolder folder;  // the mission screen reads its file
  NullTerminal terminal(key);
  Console console(terminal);
  SeededRandom random(1);
  ChangeRecord record;
  PlatformFileSystem files;
  Session session{console, random, record, files};
  session.current.battle = 3;
  session.current.mission = 2;
  session.current.file_name = "B3M2BM.TIE";
  for (auto _ : state) benchmark::DoNotOptimize(show_screen(screen, session));
  state.counters["bytes"] =
      static_cast<double>(terminal.written) / static_cast<double>(state.iterations());
}
BENCHMARK_CAPTURE(DrawScreen, main_menu, ScreenId::main_menu, "1");
BENCHMARK_CAPTURE(DrawScreen, edit_ships_menu, ScreenId::edit_ships_menu, "e");
BENCHMARK_CAPTURE(DrawScreen, battle_menu, ScreenId::battle_menu, "e");
BENCHMARK_CAPTURE(DrawScreen, mission_edit_reading_its_file, ScreenId::mission_edit, "e");

}  // namespace
}  // namespace hw::bench
