#include "program/mission_list.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <sstream>

#include "support/file_faults.hpp"
#include "support/mission_folder.hpp"
#include "support/text_lines.hpp"

namespace hw::test {
namespace {

PlatformFileSystem files;

namespace fs = std::filesystem;

bool has_line(const std::string& text, const std::string& line) {
  const std::vector<std::string> lines = lines_of(text);
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

const ListedMission& listed(const std::vector<ListedMission>& missions, std::string_view name) {
  for (const ListedMission& m : missions) {
    if (m.target.file_name == name) return m;
  }
  throw std::logic_error("no such mission");
}

TEST(MissionList, SoundFolderListsEveryMissionUnderItsBattleOrSet) {
  MissionFolder folder;
  const std::vector<ListedMission> missions = inspect_all_missions(files);
  ASSERT_EQ(missions.size(), 60u);
  EXPECT_TRUE(all_sound(missions));

  const std::string text = format_mission_list(missions);
  const std::string expected_lines[] = {
      "Campaign",
      "Battle 1         craft now        beam  default",
      "  1  B1M1FM.TIE  TIE Fighter      no    TIE Fighter with no tractor beam.",
      // The player's group is the fifth and the seventh flight group in these two.
      "  2  B2M2BW.TIE  TIE Bomber       no    TIE Bomber with no tractor beam.",
      "  3  B2M3IW.TIE  TIE Interceptor  no    TIE Interceptor with no tractor beam.",
      "Battle 7         craft now        beam  default",
      "  4  B7M4DW.TIE  TIE Defender     yes   TIE Defender with a tractor beam.",
      "Combat Chamber",
      "Set 5            craft now        beam  default",
      "  3  HG3M.TIE    Assault Gunboat  no    Assault Gunboat with no tractor beam.",
      "  4  HD4M.TIE    TIE Defender     yes   TIE Defender with a tractor beam.",
      "All 60 mission files are present and sound.",
  };
  for (const std::string& line : expected_lines) EXPECT_TRUE(has_line(text, line)) << line;

  // The header's three lines (the edition, the folder, the mark) and a blank, 13 headings, 60
  // missions, the two family lines, two blank lines and the closing line.
  const std::vector<std::string> lines = lines_of(text);
  EXPECT_EQ(lines.size(), 4u + 13u + 60u + 2u + 2u + 1u);
  EXPECT_EQ(lines.front(), "The 1994 floppy edition's 60 mission files, in");
  for (const std::string& line : lines) {
    EXPECT_LT(line.size(), 80u) << line;
    EXPECT_EQ(line.find('\x1b'), std::string::npos) << line;
    EXPECT_TRUE(line.empty() || line.back() != ' ') << "[" << line << "]";
  }
}

TEST(MissionList, ReportsEachKindOfProblemFile) {
  MissionFolder folder;
  const fs::path dir = folder.path();
  auto poke = [&folder](const std::string& name, std::size_t offset,
                        std::initializer_list<std::uint8_t> bytes) {
    Bytes file = folder.read(name);
    std::copy(bytes.begin(), bytes.end(), file.begin() + static_cast<std::ptrdiff_t>(offset));
    folder.write(name, file);
  };
  auto replace = [&dir](const std::string& name, const std::function<void(const fs::path&)>& make) {
    fs::remove(dir / name);
    make(dir / name);
  };

  struct Case {
    std::string_view mission;
    std::function<void()> damage;
    std::string line;  // as listed
    bool problem;
  };
  const Case cases[] = {
      {"B1M3BM.TIE", [&] { fs::remove(dir / "B1M3BM.TIE"); },
       "  3  B1M3BM.TIE  problem: file missing", true},
      {"B2M2BW.TIE", [&] { fs::resize_file(dir / "B2M2BW.TIE", 1692); },
       "  2  B2M2BW.TIE  problem: too short: 1692 bytes, needs at least 1693", true},
      {"HA1W.TIE", [&] { fs::resize_file(dir / "HA1W.TIE", 0); },
       "  1  HA1W.TIE    problem: too short: 0 bytes, needs at least 525", true},
      // Long enough for the player-craft byte, not for the flight groups its header names.
      {"B1M1FM.TIE", [&] { fs::resize_file(dir / "B1M1FM.TIE", 525); },
       "  1  B1M1FM.TIE  problem: too short for its 3 flight groups: 525 bytes, needs at least "
       "1334",
       true},
      // Just long enough to hold its flight groups.
      {"B1M2FM.TIE", [&] { fs::resize_file(dir / "B1M2FM.TIE", 1334); },
       "  2  B1M2FM.TIE  TIE Fighter      no     TIE Fighter with no tractor beam.", false},
      {"HF2W.TIE", [&] { replace("HF2W.TIE", [](const fs::path& p) { fs::create_directory(p); }); },
       "  2  HF2W.TIE    problem: not a regular file", true},
      // A pipe would block a plain open for reading until a writer came.
      {"HD4M.TIE",
       [&] {
         replace("HD4M.TIE", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); });
       },
       "  4  HD4M.TIE    problem: not a regular file", true},
      {"HI3M.TIE",
       [&] {
         poke("HI3M.TIE", 0, {0x00, 0x00});
       },
       "  3  HI3M.TIE    problem: not this game's format (it does not start with FF FF)", true},
      {"HI4M.TIE",
       [&] {
         poke("HI4M.TIE", 0, {0xFF, 0xFE});
       },
       "  4  HI4M.TIE    problem: not this game's format (it does not start with FF FF)", true},
      {"B2M3IW.TIE", [&] { poke("B2M3IW.TIE", 2260 + 16, {0}); },
       "  3  B2M3IW.TIE  problem: the flight group at byte 2261 is not the player's, nor is any of "
       "its 9 groups",
       true},
      {"B7M5DM.TIE", [&] { fs::rename(dir / "B7M5DM.TIE", dir / "b7m5dm.tie"); },
       "  5  b7m5dm.tie  TIE Defender     yes    TIE Defender with a tractor beam.", false},
      // Values the menus have no name for are shown as they are, beams by their names; the beam
      // column is as wide as the longest listed, and a mission not at its default is marked.
      {"B5M4AW.TIE",
       [&] {
         poke("B5M4AW.TIE", 508, {17, 0, 0, 0, 2});
       },
       "* 4  B5M4AW.TIE  17               jam    TIE Advanced with no tractor beam.", false},
      {"B5M5GW.TIE",
       [&] {
         poke("B5M5GW.TIE", 508, {12, 0, 0, 0, 7});
       },
       "* 5  B5M5GW.TIE  Missile Boat     7      Assault Gunboat with no tractor beam.", false},
      {"HG2W.TIE",
       [&] {
         poke("HG2W.TIE", 508, {9, 3, 0, 0, 3});
       },
       "* 2  HG2W.TIE    TIE Defender     decoy  Assault Gunboat with no tractor beam.", false},
  };
  int problems = 0;
  for (const Case& c : cases) {
    c.damage();
    problems += c.problem ? 1 : 0;
  }
  // Root may read any file, so a file without read permission only shows as another user.
  const bool unreadable = geteuid() != 0;
  if (unreadable) {
    fs::permissions(dir / "HB1W.TIE", fs::perms::none);
    ++problems;
  }

  const std::vector<ListedMission> missions = inspect_all_missions(files);
  const std::string text = format_mission_list(missions);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mission);
    EXPECT_TRUE(has_line(text, c.line)) << text;
    EXPECT_EQ(listed(missions, c.mission).inspection.problem != MissionProblem::none, c.problem);
  }
  if (unreadable) {
    EXPECT_TRUE(has_line(text, "  1  HB1W.TIE    problem: cannot open it: Permission denied"));
  }
  EXPECT_FALSE(all_sound(missions));
  int listed_problems = 0;
  for (const std::string& line : lines_of(text)) {
    listed_problems += line.find("problem: ") != std::string::npos ? 1 : 0;
  }
  EXPECT_EQ(listed_problems, problems);
  EXPECT_TRUE(
      has_line(text, std::to_string(problems) + " of the 60 mission files have a problem."));
}

TEST(MissionList, OneProblemIsCountedInTheSingular) {
  MissionFolder folder;
  std::filesystem::remove(folder.path() / "HD1W.TIE");
  const std::string text = format_mission_list(inspect_all_missions(files));
  EXPECT_TRUE(has_line(text, "1 of the 60 mission files has a problem.")) << text;
}

}  // namespace
}  // namespace hw::test

namespace hw::test {
namespace {

// A mission that cannot be changed is a problem to show before the menus fail on it; a mission
// present under two names is shown with the one the program uses.
TEST(MissionList, FlagsFilesThatCannotBeWrittenAndNamesThatDifferInCase) {
  MissionFolder folder;
  fs::copy_file(folder.path() / "HF2W.TIE", folder.path() / "hf2w.tie");
  fs::rename(folder.path() / "B1M2FM.TIE", folder.path() / "b1m2fm.tie");
  fs::copy_file(folder.path() / "b1m2fm.tie", folder.path() / "B1m2FM.tie");
  const ReadOnlyFile read_only(folder, "B3M2BM.TIE");
  if (!read_only.reason) GTEST_SKIP() << read_only.why_not;

  const std::vector<ListedMission> missions = inspect_all_missions(files);
  EXPECT_FALSE(all_sound(missions));
  const std::string text = format_mission_list(missions);
  const std::string why =
      ::geteuid() == 0 ? "it is marked immutable" : "you have no permission to write it";
  EXPECT_TRUE(has_line(text, "  2  B3M2BM.TIE  problem: cannot be changed: " + why)) << text;
  EXPECT_TRUE(has_line(text,
                       "     present under 2 names: HF2W.TIE hf2w.tie; HF2W.TIE is the one "
                       "used"))
      << text;
  EXPECT_TRUE(has_line(text,
                       "     present under 2 names: B1m2FM.tie b1m2fm.tie; B1m2FM.tie is the "
                       "one used"))
      << text;
  EXPECT_TRUE(has_line(text, "1 of the 60 mission files has a problem.")) << text;
}

}  // namespace
}  // namespace hw::test

namespace hw::test {
namespace {

// A 13-battle edition's folder: its 104 missions, the edition named, and every line within 80
// columns with the wider file names and the beams the menus cannot set.
TEST(MissionList, ListsAThirteenBattleEditionAsSuch) {
  MissionFolder folder(true, Edition::thirteen_battles);
  const std::vector<ListedMission> missions = inspect_all_missions(files);
  ASSERT_EQ(missions.size(), 104u);
  EXPECT_TRUE(all_sound(missions));
  const std::string text = format_mission_list(missions, folder.path().string());
  const std::vector<std::string> lines = lines_of(text);
  EXPECT_EQ(lines.front(), "The 1995 CD edition's 105 mission files, all but TRAIN.TIE, in");
  for (const char* line : {
           "Battle 13         craft now        beam  default",
           "  5  B13M5AW.TIE  TIE Advanced     jam   TIE Advanced with a jamming beam.",
           "  1  B10M1GW.TIE  Assault Gunboat  yes   Assault Gunboat with a tractor beam.",
           "  3  HM3M.TIE     Missile Boat     no    Missile Boat with no tractor beam.",
           "  2  B2M2BW.TIE   TIE Bomber       no    TIE Bomber with no tractor beam.",
           "All 104 mission files are present and sound.",
       }) {
    EXPECT_TRUE(has_line(text, line)) << line << "\n" << text;
  }
  // The folder's line, the second, is as long as its path.
  EXPECT_EQ(lines[1], "  " + folder.path().string());
  for (std::size_t i = 2; i < lines.size(); ++i) EXPECT_LT(lines[i].size(), 80u) << lines[i];
  EXPECT_LT(lines[0].size(), 80u);
}

}  // namespace
}  // namespace hw::test
