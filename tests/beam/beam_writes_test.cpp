// What the tractor-beam options do to the mission files: the beam byte of each chosen file and
// nothing else, written even where it already holds 1, and a batch that stops at a bad file.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "missions/catalogue.hpp"
#include "missions/mission_file.hpp"
#include "support/mission_folder.hpp"
#include "support/scripted_terminal.hpp"

namespace hw::test {
namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, Bytes>;

// Offset from 0 of the beam byte: the player's group lies further on in two battle 2 missions.
std::size_t beam_offset(const std::string& name) {
  if (name == "B2M2BW.TIE") return 1680;
  if (name == "B2M3IW.TIE") return 2264;
  return 512;
}

// Every mission file of the folder, as it was before the run.
struct Prepared {
  Files files;
  std::map<std::string, fs::file_time_type> times;
};

// Gives every file a pattern in which each byte differs from its neighbours, so a write one
// byte off shows; the beam bytes hold 1, 0 or the pattern's own value in turn, the craft bytes
// the pattern's. Every file is dated ten years back, so a write shows even where it leaves the
// bytes as they were.
Prepared prepare(const MissionFolder& folder) {
  Prepared p;
  int turn = 0;
  for (auto& [name, bytes] : folder.snapshot()) {
    Bytes patterned = patterned_bytes(bytes.size());
    if (turn % 3 == 0) patterned[beam_offset(name)] = 1;
    if (turn % 3 == 1) patterned[beam_offset(name)] = 0;
    ++turn;
    folder.write(name, patterned);
    const fs::path path = folder.path() / name;
    fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(24 * 3650));
    p.times[name] = fs::last_write_time(path);
    p.files[name] = patterned;
  }
  return p;
}

// The folder holds exactly the files of `before`, with the beam byte of `written` set to 1 and
// every other byte as it was; the files in `written` were written, the others not.
void expect_written(const MissionFolder& folder, const Prepared& before,
                    const std::vector<std::string>& written) {
  Files expected = before.files;
  for (const std::string& name : written) expected.at(name)[beam_offset(name)] = 1;
  EXPECT_EQ(folder.snapshot(), expected);
  for (const auto& [name, time] : before.times) {
    const bool was_written = std::find(written.begin(), written.end(), name) != written.end();
    const fs::path path = folder.path() / name;
    if (!fs::exists(path)) continue;
    EXPECT_EQ(fs::last_write_time(path) != time, was_written) << name;
  }
}

std::vector<std::string> campaign_names() {
  std::vector<std::string> names;
  for (const CampaignMission& m : campaign_missions_of(Edition::sixty_files))
    names.emplace_back(m.file_name);
  return names;
}

std::vector<std::string> chamber_names() {
  std::vector<std::string> names;
  for (const ChamberMission& m : chamber_missions_of(Edition::sixty_files))
    names.emplace_back(m.file_name);
  return names;
}

struct WriteCase {
  const char* label;
  ScreenId first;
  std::string_view keys;
  std::vector<std::string> written;
};

TEST(BeamWrites, EachOptionWritesOnlyTheBeamBytesOfItsFiles) {
  const WriteCase cases[] = {
      {"option 1", ScreenId::add_beam_all_battles, "Y ", campaign_names()},
      {"option 2, battle 2",
       ScreenId::add_beam_one_battle,
       "2Y ",
       {"B2M1FW.TIE", "B2M2BW.TIE", "B2M3IW.TIE", "B2M4GW.TIE", "B2M5FW.TIE"}},
      {"option 2, battle 6",
       ScreenId::add_beam_one_battle,
       "6Y ",
       {"B6M1AW.TIE", "B6M2AW.TIE", "B6M3GW.TIE", "B6M4GW.TIE"}},
      {"option 3, battle 2 mission 2", ScreenId::add_beam_one_mission, "22Y ", {"B2M2BW.TIE"}},
      {"option 3, battle 2 mission 3", ScreenId::add_beam_one_mission, "23y ", {"B2M3IW.TIE"}},
      {"option 3, battle 1 mission 6", ScreenId::add_beam_one_mission, "16Y ", {"B1M6GM.TIE"}},
      {"option 3, battle 7 mission 5", ScreenId::add_beam_one_mission, "75Y ", {"B7M5DM.TIE"}},
      {"option 4", ScreenId::add_beam_all_chamber, "Y ", chamber_names()},
      {"option 5, set 2",
       ScreenId::add_beam_one_set,
       "2Y ",
       {"HI1W.TIE", "HI2W.TIE", "HI3M.TIE", "HI4M.TIE"}},
      {"option 6, set 2 mission 3", ScreenId::add_beam_one_chamber_mission, "23Y ", {"HI3M.TIE"}},
      {"option 6, set 6 mission 4", ScreenId::add_beam_one_chamber_mission, "64Y ", {"HD4M.TIE"}},
  };
  for (const WriteCase& c : cases) {
    SCOPED_TRACE(c.label);
    MissionFolder folder;
    const Prepared before = prepare(folder);
    Harness h;
    h.terminal.type_chars(c.keys);
    EXPECT_FALSE(h.run(c.first));
    expect_written(folder, before, c.written);
  }
}

// A file that cannot be written ends the batch with an error naming it: the files before it keep
// their beam, it and those after it are untouched. Tried at every place of both long batches,
// which also pins down the order of the writes.
TEST(BeamWrites, ABatchStopsAtTheFirstFileThatCannotBeWritten) {
  struct Batch {
    ScreenId screen;
    std::vector<std::string> names;
  };
  const Batch batches[] = {{ScreenId::add_beam_all_battles, campaign_names()},
                           {ScreenId::add_beam_all_chamber, chamber_names()}};
  for (const Batch& batch : batches) {
    for (std::size_t bad = 0; bad < batch.names.size(); ++bad) {
      const std::string& name = batch.names[bad];
      SCOPED_TRACE(name);
      MissionFolder folder;
      fs::remove(folder.path() / name);
      fs::create_directory(folder.path() / name);
      const Prepared before = prepare(folder);
      Harness h;
      h.terminal.type_chars("Y ");
      try {
        h.show(batch.screen);
        ADD_FAILURE() << "no error";
      } catch (const MissionFileError& error) {
        EXPECT_EQ(std::string(error.what()).rfind(name + ": ", 0), 0u) << error.what();
      }
      expect_written(folder, before, {batch.names.begin(), batch.names.begin() + bad});
      EXPECT_EQ(h.terminal.screen.text().find("Changes Written!"), std::string::npos);
    }
  }
}

TEST(BeamWrites, AMissingFileIsNotCreated) {
  MissionFolder folder;
  fs::remove(folder.path() / "HB2W.TIE");
  const Prepared before = prepare(folder);
  Harness h;
  h.terminal.type_chars("3Y ");
  EXPECT_THROW(h.show(ScreenId::add_beam_one_set), MissionFileError);
  EXPECT_FALSE(fs::exists(folder.path() / "HB2W.TIE"));
  expect_written(folder, before, {"HB1W.TIE"});
}

}  // namespace
}  // namespace hw::test
