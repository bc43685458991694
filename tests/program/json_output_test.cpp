// The JSON documents parse back, with their stable fields, whatever bytes a folder's name holds.
#include "program/json_output.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/mission_folder.hpp"
#include "support/record_text.hpp"

namespace hw::test {
namespace {

using Json = nlohmann::json;

// Quotes, a backslash, a tab, a line feed, a control byte and bytes that are not UTF-8.
const std::string awkward = "/games/\"TIE\" \\ one\ttwo\nthree\x01/\xff\xfe\xc3(/MISSION";

// Checks both forms in which the writer gives a string that is not valid UTF-8: readable text
// under `key`, and the exact bytes under `key` with "_bytes" added. The byte C3 opens a two-byte
// sequence, but the "(" after it cannot continue one, so C3 alone is replaced and the "(" stays.
void expect_awkward(const Json& object, const std::string& key) {
  // Each byte that is not UTF-8 is U+FFFD; the bytes themselves are in hexadecimal beside it.
  EXPECT_EQ(object.at(key).get<std::string>(),
            "/games/\"TIE\" \\ one\ttwo\nthree\x01/\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd(/MISSION");
  std::string hex;
  for (const char c : awkward) {
    constexpr char digits[] = "0123456789abcdef";
    // The cast matters where char is signed: FF would be -1, its shift would stay negative, and
    // the index would fall before the digits. As an unsigned byte, FF gives 15 and 15, so "ff";
    // "/" is 2F and gives "2f".
    hex += digits[static_cast<unsigned char>(c) >> 4];
    hex += digits[static_cast<unsigned char>(c) & 15];
  }
  EXPECT_EQ(object.at(key + "_bytes").get<std::string>(), hex);
}

// The missions are read from the current folder, while `awkward` goes only to list_json as the
// name to print, so no folder of that name has to exist.
TEST(JsonOutput, TheListParsesBackWithEveryMissionsFields) {
  MissionFolder folder;
  // The second mission loses its file. It keeps its place in the list, so there are still 60
  // entries, and entry 1 carries the one problem.
  std::filesystem::remove(folder.path() / "B1M2FM.TIE");
  PlatformFileSystem files;
  const std::vector<ListedMission> missions = inspect_all_missions(files);
  const Json json = Json::parse(list_json(missions, awkward));
  expect_awkward(json, "folder");
  EXPECT_EQ(json.at("edition"), "1994");
  ASSERT_EQ(json.at("missions").size(), 60u);
  EXPECT_EQ(json.at("problems"), 1);
  const Json& first = json.at("missions").at(0);
  EXPECT_EQ(first.at("name"), "B1M1");
  EXPECT_EQ(first.at("file"), "B1M1FM.TIE");
  EXPECT_EQ(first.at("battle"), 1);
  EXPECT_EQ(first.at("mission"), 1);
  EXPECT_EQ(first.at("now").at("craft"), (Json{{"code", 5}, {"name", "TIE Fighter"}}));
  EXPECT_EQ(first.at("now").at("beam"), (Json{{"code", 0}, {"name", "none"}}));
  EXPECT_EQ(first.at("default").at("craft").at("name"), "TIE Fighter");
  // A sound mission has the key with null, so a reader can look it up without testing for it. Keys
  // that do not apply, such as "battle" for a chamber mission, are left out altogether.
  EXPECT_TRUE(first.at("problem").is_null());
  EXPECT_FALSE(first.contains("file_bytes"));
  const Json& missing = json.at("missions").at(1);
  EXPECT_TRUE(missing.at("now").is_null());
  EXPECT_EQ(missing.at("problem").at("code"), "missing");
  EXPECT_EQ(missing.at("problem").at("text"), "file missing");
  const Json& chamber = json.at("missions").at(59);
  EXPECT_EQ(chamber.at("name"), "HD4M");
  EXPECT_EQ(chamber.at("set"), 6);
  EXPECT_FALSE(chamber.contains("battle"));
  EXPECT_EQ(chamber.at("default").at("beam").at("name"), "tractor");
}

TEST(JsonOutput, TheHistoryAndTheSearchParseBack) {
  // One whole step from craft 5 and beam 0 to craft 9 and beam 1, then a line that is no record.
  // The bad line must be counted and warned of without costing the step before it.
  const std::string text = step_text("2026-12-23T20:15:02Z", 1, awkward, RunKind::set,
                                     {{"B1M1FM.TIE", {5, 0}, {9, 1}}}) +
                           "torn\n";
  const CommandOutput history = history_json({text, "/state/changes.tsv"}, awkward);
  EXPECT_NE(history.warning.find("1 line was skipped"), std::string::npos);
  const Json json = Json::parse(history.text);
  expect_awkward(json, "folder");
  EXPECT_EQ(json.at("skipped_lines"), 1);
  ASSERT_EQ(json.at("steps").size(), 1u);
  const Json& step = json.at("steps").at(0);
  EXPECT_EQ(step.at("step"), 1);
  EXPECT_EQ(step.at("time"), "2026-12-23T20:15:02Z");
  EXPECT_EQ(step.at("kind"), "set");
  EXPECT_EQ(step.at("files"), 1);
  // The setting is what the step wrote: craft 9, the TIE Defender, not the 5 it found.
  EXPECT_EQ(step.at("setting").at("craft").at("name"), "TIE Defender");
  EXPECT_TRUE(step.at("of").is_null());
  EXPECT_FALSE(step.at("taken_back"));
  EXPECT_TRUE(step.at("finished"));

  installs::SearchResult found;
  found.folders.push_back(
      {awkward, installs::Store::gog, installs::Prefix::wine, installs::Edition::cd_1995});
  found.looked_in.push_back("~/GOG Games");
  const Json search = Json::parse(find_json(found));
  expect_awkward(search.at("folders").at(0), "path");
  EXPECT_EQ(search.at("folders").at(0).at("store"), "gog");
  EXPECT_EQ(search.at("folders").at(0).at("prefix"), "wine");
  // A number here, whereas the list gives its edition as the string "1994"; the comparison tells
  // the two types apart.
  EXPECT_EQ(search.at("folders").at(0).at("edition"), 1995);
  EXPECT_EQ(search.at("looked_in").at(0).at("place"), "~/GOG Games");
}

TEST(JsonOutput, ACommandsFilesParseBack) {
  MissionFolder folder;
  std::filesystem::remove(folder.path() / "HD1W.TIE");
  PlatformFileSystem files;
  ChangeRecord record;
  const std::vector<std::string_view> words = {"HD1W", "B3M2", "gunboat", "--beam"};
  // std::get throws if the parse or the plan yields its other alternative, so a refused command
  // stops the test here.
  const CommandPlan plan = std::get<CommandPlan>(
      plan_command(std::get<CommandRequest>(parse_command_words(WriteCommand::set, words)),
                   Edition::sixty_files, 0));
  CommandReport report = run_command_plan(files, record, plan, false);
  // The step is set by hand as text and must come out as a JSON number.
  report.step = "9";
  const Json json = Json::parse(command_json(report, awkward));
  expect_awkward(json, "folder");
  EXPECT_EQ(json.at("command"), "set");
  EXPECT_EQ(json.at("kind"), "set");
  EXPECT_EQ(json.at("step"), 9);
  EXPECT_EQ(json.at("dry_run"), false);
  EXPECT_EQ(json.at("changed"), 1);
  EXPECT_EQ(json.at("failed"), 1);
  // One failed file makes the status 1 even though the other was changed. "failure" stays null, as
  // the problem is told in that file's own entry.
  EXPECT_EQ(json.at("status"), 1);
  EXPECT_TRUE(json.at("failure").is_null());
  EXPECT_FALSE(json.contains("seed"));
  // B3M2 comes first although the words name HD1W first.
  const Json& changed = json.at("files").at(0);
  EXPECT_EQ(changed.at("name"), "B3M2");
  EXPECT_EQ(changed.at("result"), "changed");
  EXPECT_EQ(changed.at("before").at("craft").at("code"), 7);
  EXPECT_EQ(changed.at("after").at("craft").at("name"), "Assault Gunboat");
  EXPECT_EQ(changed.at("after").at("beam").at("name"), "tractor");
  const Json& failed = json.at("files").at(1);
  EXPECT_EQ(failed.at("name"), "HD1W");
  EXPECT_EQ(failed.at("result"), "failed");
  EXPECT_TRUE(failed.at("before").is_null());
  EXPECT_EQ(failed.at("problem").at("code"), "missing");
}

}  // namespace
}  // namespace hw::test
