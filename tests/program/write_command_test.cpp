// The commands that write, in-process: the same bytes and record as the menus for the same
// answers, one run of the record that --undo takes back whole, and a file that cannot be changed
// named while the others are changed.
#include "program/write_command.hpp"
#include "program/undo_redo.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "program/record_commands.hpp"
#include "program/screen_loop.hpp"
#include "program/undo_redo.hpp"
#include "randomizing/random_ship.hpp"
#include "support/faulty_files.hpp"
#include "support/file_text.hpp"
#include "support/mission_folder.hpp"
#include "support/scripted_terminal.hpp"

namespace hw::test {
namespace {

std::map<std::string, Bytes> missions_of(const MissionFolder& folder) {
  auto now = folder.snapshot();
  now.erase("changes.tsv");
  return now;
}

CommandPlan plan_of(WriteCommand command, std::vector<std::string_view> words, Edition edition,
                    std::uint64_t fresh_seed = 1) {
  const auto request = parse_command_words(command, words);
  const auto plan = plan_command(std::get<CommandRequest>(request), edition, fresh_seed);
  return std::get<CommandPlan>(plan);
}

// A command run as the program runs it: a run of the record of its own.
struct CommandRun {
  explicit CommandRun(MissionFolder& missions) : folder(missions) {}
  MissionFolder& folder;
  FaultyFileSystem files;
  std::string record_path = (folder.path() / "changes.tsv").string();

  CommandReport command(const CommandPlan& plan, bool dry_run = false) {
    ChangeRecord record(files, record_path, folder.path().string());
    ChangeRecord none;
    return run_command_plan(files, dry_run ? none : record, plan, dry_run);
  }
  CommandOutput undo() {
    ChangeRecord record(files, record_path, folder.path().string());
    record.begin_batch();
    const std::string text = record.text();
    return undo_last_step(files, {text, record_path}, folder.path().string(), record, false);
  }
};

class CommandEditions : public ::testing::TestWithParam<Edition> {};

TEST_P(CommandEditions, SetTheCampaignIsTheMenusAllBattlesByteForByteAndOneUndo) {
  const Edition edition = GetParam();
  MissionFolder by_menus(true, edition);
  {
    Harness h;
    h.session.current.edition = edition;
    h.terminal.type_chars("6YY ");  // TIE Defender, a tractor beam, yes, the space bar
    h.show(ScreenId::campaign_edit_all);
  }
  const auto menus_wrote = missions_of(by_menus);

  MissionFolder folder(true, edition);
  const auto shipped = missions_of(folder);
  CommandRun run(folder);
  const CommandPlan plan =
      plan_of(WriteCommand::set, {"--campaign", "defender", "--beam"}, edition);
  const CommandReport report = run.command(plan);
  EXPECT_EQ(report.status, 0) << report_text(report);
  EXPECT_EQ(missions_of(folder), menus_wrote);
  const std::string text = report_text(report);
  EXPECT_NE(text.find("B3M2BM.TIE: TIE Bomber with no tractor beam -> TIE Defender with a "
                      "tractor beam\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("B7M4DW.TIE: already TIE Defender with a tractor beam\n"), std::string::npos);
  EXPECT_TRUE(text.ends_with(edition == Edition::sixty_files
                                 ? "36 files: 34 changed, 2 already so.\n"
                                 : "76 files: 68 changed, 8 already so.\n"))
      << text;
  // One step in the record, of the kind "set"; --undo gives every byte back.
  const std::vector<RecordedChange> lines = parse_record(read_text(run.record_path));
  EXPECT_EQ(lines.size(), edition == Edition::sixty_files ? 34u : 68u);
  for (const RecordedChange& line : lines) {
    EXPECT_EQ(line.run, "1");
    EXPECT_EQ(line.kind, RunKind::set);
  }
  const CommandOutput undone = run.undo();
  EXPECT_EQ(undone.status, 0) << undone.text;
  EXPECT_EQ(missions_of(folder), shipped);
}

// The menus' Randomize of all battles, answered "no beams on TIE Fighters" and "do not notify",
// with the generator seeded as --seed seeds it, writes what `randomize --campaign --seed` writes,
// in every folder of the edition, every time.
TEST_P(CommandEditions, ASeededRandomizeIsTheMenusDrawEveryTime) {
  const Edition edition = GetParam();
  MissionFolder by_menus(true, edition);
  {
    Harness h;
    SeededRandom seeded(7);
    Session session{h.console, seeded, h.record, h.files};
    session.current.edition = edition;
    h.terminal.type_chars("NNY ");
    show_screen(ScreenId::randomize_all_battles, session);
  }
  const auto menus_wrote = missions_of(by_menus);
  for (int folder_number = 0; folder_number < 2; ++folder_number) {
    MissionFolder folder(true, edition);
    CommandRun run(folder);
    const CommandReport report =
        run.command(plan_of(WriteCommand::randomize, {"--campaign", "--seed", "7"}, edition, 99));
    EXPECT_EQ(report.status, 0);
    EXPECT_EQ(missions_of(folder), menus_wrote);
    const std::string text = report_text(report);
    EXPECT_TRUE(text.starts_with("Drawn from seed 7: --seed 7 draws the same craft again.\n"))
        << text;
  }
}

INSTANTIATE_TEST_SUITE_P(BothEditions, CommandEditions,
                         ::testing::Values(Edition::sixty_files, Edition::thirteen_battles));

// A missing file and a file whose write fails are named; the rest are changed and recorded, and
// the status says a file was not changed. A dry run says the same and writes nothing.
TEST(WriteCommand, AFileThatCannotBeChangedIsNamedAndTheOthersAreChanged) {
  MissionFolder folder;
  std::filesystem::remove(folder.path() / "B3M2BM.TIE");
  CommandRun run(folder);
  run.files.fail(FileStep::write, "B3M4GM.TIE", ENOSPC);
  const CommandPlan plan = plan_of(WriteCommand::beam, {"--battle", "3"}, Edition::sixty_files);
  const auto before = missions_of(folder);

  const CommandReport dry = run.command(plan, true);
  EXPECT_EQ(missions_of(folder), before);
  EXPECT_FALSE(std::filesystem::exists(run.record_path));
  const std::string dry_text = report_text(dry);
  EXPECT_TRUE(dry_text.starts_with("Nothing was written; 'beam' would make these changes:\n"));
  EXPECT_NE(dry_text.find("B3M2BM.TIE: would not be changed: file missing\n"), std::string::npos)
      << dry_text;

  const CommandReport report = run.command(plan);
  EXPECT_EQ(report.status, 1);
  EXPECT_EQ(report_text(report),
            "B3M1BM.TIE: TIE Bomber with no tractor beam -> TIE Bomber with a tractor beam\n"
            "B3M2BM.TIE: not changed: file missing\n"
            "B3M3FM.TIE: TIE Fighter with no tractor beam -> TIE Fighter with a tractor beam\n"
            "B3M4GM.TIE: not changed: cannot write the beam byte: No space left on "
            "device\n"
            "B3M5BM.TIE: TIE Bomber with no tractor beam -> TIE Bomber with a tractor beam\n"
            "B3M6GM.TIE: Assault Gunboat with no tractor beam -> Assault Gunboat with a tractor "
            "beam\n"
            "6 files: 4 changed, 0 already so, 2 not changed.\n");
  EXPECT_EQ(report.files[1].problem_code, "missing");
  EXPECT_EQ(report.files[3].problem_code, "write_failed");
  const std::vector<RecordedChange> lines = parse_record(read_text(run.record_path));
  std::vector<std::string> recorded;
  for (const RecordedChange& line : lines) recorded.push_back(line.file);
  // The line of the failed write was written before it; --undo finds it holding its old bytes.
  EXPECT_EQ(recorded, (std::vector<std::string>{"B3M1BM.TIE", "B3M3FM.TIE", "B3M4GM.TIE",
                                                "B3M5BM.TIE", "B3M6GM.TIE"}));
}

}  // namespace
}  // namespace hw::test
