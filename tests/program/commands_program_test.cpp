// The commands through the built program: what a wrong command line says and leaves alone, a
// folder missing some targets, one step that --undo takes back, and JSON that parses back in a
// folder whose name holds quotes, backslashes, tabs and bytes that are not UTF-8.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "support/install_home.hpp"
#include "support/mission_folder.hpp"
#include "support/run_program.hpp"

namespace hw::test {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// XDG_STATE_HOME must be set before this is called, since a std::string cannot be built from the
// null pointer getenv returns for a missing variable.
std::string record_file() {
  return std::string(std::getenv("XDG_STATE_HOME")) + "/hangarwright/changes.tsv";
}

std::string hex_of(std::string_view text) {
  std::string hex;
  for (const char c : text) {
    constexpr char digits[] = "0123456789abcdef";
    // The cast matters where char is signed: '\xff' would be -1 there, and the shift would give a
    // negative index. As an unsigned byte it is 255, which yields 15 and 15, so "ff".
    hex += digits[static_cast<unsigned char>(c) >> 4];
    hex += digits[static_cast<unsigned char>(c) & 15];
  }
  return hex;
}

TEST(CommandsProgram, AWrongCommandLineIsOneLineStatusTwoAndWritesNothing) {
  MissionFolder folder;
  // Cleared first, so that finding no record file at the end shows that none of these runs wrote
  // one.
  fs::remove(record_file());
  const auto before = folder.snapshot();
  struct Case {
    std::vector<std::string> arguments;
    // Only the beginning of the message after "hangarwright: ", so a long explanation can be cut
    // at any point in the table.
    std::string line;
  };
  // The seed 18446744073709551616 is 2 to the power 64, one more than an unsigned 64-bit number
  // can hold. "b3m2bm.tie" is the file of B3M2 in small letters, so it counts as the same target
  // named twice.
  const Case cases[] = {
      {{"set", "B3M9", "defender"}, "'B3M9' names no mission; a target is a mission"},
      {{"set", "--battle", "8", "defender"}, "'--battle 8' is not in this folder"},
      {{"set", "B3M2", "tie"}, "'tie' could be 'TIE Fighter' 'TIE Interceptor'"},
      {{"set", "--campaign", "missile-boat"}, "the Missile Boat is not flown in this folder's"},
      {{"set", "B3M2", "defender", "--beam", "--no-beam"},
       "options '--beam' and '--no-beam' cannot be used together"},
      {{"randomize", "B3M2", "--seed"}, "option '--seed' needs a number"},
      {{"randomize", "B3M2", "--seed=18446744073709551616"}, "option '--seed' needs a whole"},
      {{"beam", "B3M2", "b3m2bm.tie"}, "B3M2 is named twice"},
      {{"beam", "B3M2", "--seed", "3"}, "option '--seed' goes only with 'randomize'"},
      {{"list", "--campaign"}, "unknown option '--campaign'"},
      {{"--json"}, "option '--json' goes only with"},
      {{"help", "sett"}, "no command is named 'sett'; the commands are list, undo"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const ProgramResult r = run_hangarwright(c.arguments);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(r.err.starts_with("hangarwright: " + c.line)) << r.err;
    EXPECT_TRUE(r.err.ends_with("\nTry 'hangarwright --help' for more.\n")) << r.err;
    // Two newlines in all: one ends the message and one ends the hint, so a message that broke
    // over several lines would fail here.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 2) << r.err;
  }
  EXPECT_EQ(folder.snapshot(), before);
  EXPECT_FALSE(fs::exists(record_file()));
}

TEST(CommandsProgram, MissingTargetsAreNamedTheRestChangedAndOneUndoTakesItAllBack) {
  MissionFolder folder;
  // Removed before the snapshot, so the comparison after the undo expects this file to be still
  // missing.
  fs::remove(folder.path() / "B3M2BM.TIE");
  const auto before = folder.snapshot();
  const ProgramResult set = run_hangarwright({"set", "--battle", "3", "HD1W", "interceptor"});
  // A target that could not be changed gives status 1 although the others were written, and it is
  // reported among the results on standard output, not as an error.
  EXPECT_EQ(set.status, 1);
  EXPECT_EQ(set.err, "");
  EXPECT_NE(set.out.find("B3M2BM.TIE: not changed: file missing\n"), std::string::npos);
  EXPECT_NE(set.out.find("HD1W.TIE: TIE Defender with a tractor beam -> TIE Interceptor with a "
                         "tractor beam\n"),
            std::string::npos);
  // Battle 3 gives six files and HD1W the seventh. One of the six is missing, which leaves 5 + 1 =
  // 6 changed; the history below counts these 6, not the 7 asked for.
  EXPECT_TRUE(set.out.ends_with("7 files: 6 changed, 0 already so, 1 not changed.\n")) << set.out;

  const ProgramResult history = run_hangarwright({"history"});
  EXPECT_NE(
      history.out.find("step 1    set                           6 files  set to various craft"),
      std::string::npos)
      << history.out;
  EXPECT_EQ(run_hangarwright({"undo"}).status, 0);
  EXPECT_EQ(folder.snapshot(), before);
}

TEST(CommandsProgram, TheHelpOfOneCommand) {
  const ProgramResult help = run_hangarwright({"help", "set"});
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.out.starts_with("Usage: hangarwright set TARGET... CRAFT [OPTIONS]\n"));
  EXPECT_NE(help.out.find("  --no-beam  "), std::string::npos);
  EXPECT_EQ(run_hangarwright({"set", "--help"}).out, help.out);
  EXPECT_NE(run_hangarwright({"--help"}).out.find("  randomize TARGET...  "), std::string::npos);
}

// Quotes, a backslash, a tab and bytes that are not UTF-8 in the folder's name.
const std::string awkward_name = "q\"uo\\te\tab\xff\xfe";

TEST(CommandsProgram, JsonParsesBackWhateverTheFolderIsCalled) {
  MissionFolder parent(false);
  const fs::path folder = parent.path() / awkward_name;
  fs::create_directory(folder);
  {
    // The inner scope destroys this fixture before the program runs, so only the copies in the
    // awkwardly named folder are left to work on.
    MissionFolder samples;  // made elsewhere, then copied in
    for (const auto& entry : fs::directory_iterator(samples.path())) {
      fs::copy_file(entry.path(), folder / entry.path().filename());
    }
  }
  const std::string path = folder.string();
  const ProgramResult list = run_hangarwright({"-C", path, "list", "--json"});
  ASSERT_EQ(list.status, 0) << list.err;
  const Json listed = Json::parse(list.out);
  // JSON text has to be valid Unicode, so it cannot carry the bytes \xff\xfe as they are. The hex
  // field keeps the name exact: those two bytes end it as "fffe".
  EXPECT_EQ(listed.at("folder_bytes"), hex_of(path));
  EXPECT_EQ(listed.at("missions").size(), 60u);

  const ProgramResult set =
      run_hangarwright({"-C", path, "set", "--set", "6", "bomber", "--no-beam", "--json"});
  ASSERT_EQ(set.status, 0) << set.err;
  const Json changed = Json::parse(set.out);
  EXPECT_EQ(changed.at("folder_bytes"), hex_of(path));
  EXPECT_EQ(changed.at("changed"), 4);
  // Taken from the program's own answer and compared with the history below, so the test does not
  // depend on where the numbering starts.
  const std::uint64_t step = changed.at("step").get<std::uint64_t>();

  const ProgramResult history = run_hangarwright({"-C", path, "history", "--json"});
  ASSERT_EQ(history.status, 0) << history.err;
  const Json steps = Json::parse(history.out);
  EXPECT_EQ(steps.at("folder_bytes"), hex_of(path));
  // Checked with ASSERT because the lines below index the first step; at() would throw on an empty
  // array.
  ASSERT_EQ(steps.at("steps").size(), 1u);
  EXPECT_EQ(steps.at("steps").at(0).at("step"), step);
  EXPECT_EQ(steps.at("steps").at(0).at("files"), 4);

  InstallHome home;
  const fs::path gog =
      home.path() / "GOG Games" / ("TIE Fighter " + awkward_name) / "data/noarch/data/MISSION";
  home.add_mission_folder(gog, false);
  const ProgramResult find = run_hangarwright({"find", "--json"});
  ASSERT_EQ(find.status, 0) << find.err << find.out;
  const Json found = Json::parse(find.out);
  ASSERT_EQ(found.at("folders").size(), 1u);
  EXPECT_EQ(found.at("folders").at(0).at("path_bytes"), hex_of(gog.string()));
  EXPECT_EQ(found.at("folders").at(0).at("store"), "gog");
}

}  // namespace
}  // namespace hw::test
