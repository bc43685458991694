// What the ship edits write: exactly their files, in catalogue order, the two bytes at each file's
// own position and nothing else; and a batch that meets a file it cannot write stops there.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "missions/mission_file.hpp"
#include "support/expected_files.hpp"
#include "support/mission_folder.hpp"
#include "support/scripted_terminal.hpp"
#include "support/system_words.hpp"
#include "support/transcript.hpp"

namespace hw::test {
namespace {

using namespace expected;

// The player's craft byte, counted from 1: the fifth flight group in battle 2 mission 2, the
// seventh in battle 2 mission 3, the first everywhere else.
std::size_t craft_byte(const std::string& name) {
  if (name == "B2M2BW.TIE") return 1677;
  if (name == "B2M3IW.TIE") return 2261;
  return 509;
}

struct BatchCase {
  const char* label;
  ScreenId screen;
  int battle;  // or set
  int mission;
  std::string keys;                // ship key and tractor-beam answer
  std::vector<std::string> files;  // in the order they must be written
  std::uint8_t craft;
  std::uint8_t beam;
};

// The settings chosen are held by no sample file, so every write shows in both bytes.
const std::vector<BatchCase>& batch_cases() {
  static const std::vector<BatchCase> cases = {
      {"battle 2", ScreenId::battle_edit_all, 2, 1, "6Y", battle2, 9, 1},
      {"battle 6", ScreenId::battle_edit_all, 6, 3, "5y", battle6, 16, 1},
      {"all battles", ScreenId::campaign_edit_all, 3, 2, "5Y", all_battles, 16, 1},
      {"set 2", ScreenId::chamber_set_edit_all, 2, 1, "6Y", set2, 9, 1},
      {"set 4", ScreenId::chamber_set_edit_all, 4, 2, "5Y", set4, 16, 1},
      {"all Combat Chamber missions", ScreenId::chamber_edit_all, 7, 5, "4y", all_sets, 8, 1},
      {"set 2 mission 3", ScreenId::chamber_mission_edit, 2, 3, "2Y", {"HI3M.TIE"}, 6, 1},
      {"set 6 mission 4", ScreenId::chamber_mission_edit, 6, 4, "1n", {"HD4M.TIE"}, 5, 0},
  };
  return cases;
}

void set_bytes(Bytes& file, const std::string& name, std::uint8_t craft, std::uint8_t beam) {
  file.at(craft_byte(name) - 1) = craft;
  file.at(craft_byte(name) + 3) = beam;
}

void start(Harness& h, const BatchCase& c, std::string_view answer) {
  h.session.current.battle = c.battle;
  h.session.current.mission = c.mission;
  h.terminal.type_chars(c.keys);
  h.terminal.type_chars(answer);
}

TEST(BatchEdit, WritesBothBytesIntoExactlyItsFiles) {
  for (const BatchCase& c : batch_cases()) {
    SCOPED_TRACE(c.label);
    MissionFolder folder;
    auto expected = folder.snapshot();
    Harness h;
    start(h, c, "Y ");
    EXPECT_EQ(h.show(c.screen), c.screen);
    for (const std::string& name : c.files) set_bytes(expected.at(name), name, c.craft, c.beam);
    EXPECT_EQ(folder.snapshot(), expected);
    // The loops count for themselves: the current battle or set and mission stay as they were.
    EXPECT_EQ(h.session.current.battle, c.battle);
    EXPECT_EQ(h.session.current.mission, c.mission);
  }
}

TEST(BatchEdit, RefusedConfirmationWritesNothing) {
  for (const BatchCase& c : batch_cases()) {
    SCOPED_TRACE(c.label);
    MissionFolder folder;
    const auto before = folder.snapshot();
    Harness h;
    start(h, c, "n");
    EXPECT_EQ(h.show(c.screen), c.screen);
    EXPECT_EQ(folder.snapshot(), before);
  }
}

// Each file in turn is made unwritable. The batch must stop there with an error naming it, the
// files before it written and it and those after it untouched: so the files are written one at
// a time, in exactly the order listed.
TEST(BatchEdit, StopsAtTheFirstFileItCannotWrite) {
  for (const BatchCase& c : batch_cases()) {
    for (std::size_t failing = 0; failing < c.files.size(); ++failing) {
      const std::string& name = c.files[failing];
      SCOPED_TRACE(std::string(c.label) + ", " + name);
      MissionFolder folder;
      std::filesystem::remove(folder.path() / name);
      std::filesystem::create_directory(folder.path() / name);
      auto expected = folder.snapshot();
      Harness h;
      start(h, c, "Y ");
      try {
        h.show(c.screen);
        ADD_FAILURE() << "the batch went through a directory";
      } catch (const MissionFileError& error) {
        EXPECT_NE(std::string(error.what()).find(name), std::string::npos) << error.what();
      }
      for (std::size_t i = 0; i < failing; ++i) {
        set_bytes(expected.at(c.files[i]), c.files[i], c.craft, c.beam);
      }
      EXPECT_EQ(folder.snapshot(), expected);
      EXPECT_EQ(screen_transcript(h.terminal.output).find("Changes Written!"), std::string::npos);
    }
  }
}

struct Breakage {
  const char* label;
  void (*apply)(MissionFolder& folder, const std::string& name);
  std::string reason;
};

// A file missing, too short or not a file at all in the middle of the all-battles edit, through
// the dispatcher as the program runs it.
TEST(BatchEdit, MissingShortOrOddFileInTheMiddleStopsTheRun) {
  const std::vector<Breakage> breakages = {
      {"missing",
       [](MissionFolder& f, const std::string& n) { std::filesystem::remove(f.path() / n); },
       missing_reason()},
      {"short",
       [](MissionFolder& f, const std::string& n) {
         Bytes bytes = f.read(n);
         bytes.resize(craft_byte(n) + 2);  // holds the craft byte but not the beam byte
         f.write(n, bytes);
       },
       "too short"},
      {"directory",
       [](MissionFolder& f, const std::string& n) {
         std::filesystem::remove(f.path() / n);
         std::filesystem::create_directory(f.path() / n);
       },
       folder_write_failure()},
  };
  const std::string failing = "B4M3BM.TIE";  // the 20th of 36
  const auto at = std::find(all_battles.begin(), all_battles.end(), failing);
  for (const Breakage& b : breakages) {
    SCOPED_TRACE(b.label);
    MissionFolder folder;
    b.apply(folder, failing);
    auto expected = folder.snapshot();
    Harness h;
    h.terminal.type_chars("1A5YY");
    try {
      h.run(ScreenId::main_menu);
      ADD_FAILURE() << "the batch went on";
    } catch (const MissionFileError& error) {
      const std::string message = error.what();
      EXPECT_EQ(message.rfind(failing + ": ", 0), 0u) << message;
      EXPECT_NE(message.find(b.reason), std::string::npos) << message;
    }
    for (auto it = all_battles.begin(); it != at; ++it) set_bytes(expected.at(*it), *it, 16, 1);
    EXPECT_EQ(folder.snapshot(), expected);
  }
}

}  // namespace
}  // namespace hw::test
