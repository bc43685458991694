/*
 * Redirects the two variables to a new temporary folder and puts the earlier values back at the
 * end. The environment belongs to the whole process, so homes that overlap must end in the reverse
 * order of their making.
 */
#include "support/install_home.hpp"

#include <stdlib.h>

#include <fstream>

#include "installs/edition_marks.hpp"
#include "sample_missions.hpp"
#include "support/temporary_folder.hpp"

namespace hw::test {
namespace {

// An unset variable comes back as an empty string, since a std::string cannot be built from a null
// pointer.
std::string variable(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? "" : value;
}

void touch(const std::filesystem::path& file) {
  std::ofstream out(file, std::ios::binary);
  out << "\xFF\xFF";
}

}  // namespace

InstallHome::InstallHome()
    : path_(make_temporary_folder("hangarwright-home")),
      previous_home_(variable("HOME")),
      previous_data_(variable("XDG_DATA_HOME")) {
  ::setenv("HOME", path_.c_str(), 1);
  ::setenv("XDG_DATA_HOME", (path_ / ".local/share").c_str(), 1);
}

InstallHome::~InstallHome() {
  ::setenv("HOME", previous_home_.c_str(), 1);
  ::setenv("XDG_DATA_HOME", previous_data_.c_str(), 1);
  // With an error code, a failed removal does not throw out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void InstallHome::add_mission_folder(const std::filesystem::path& folder,
                                     bool thirteen_battles) const {
  sample::write_sample_missions(
      folder, thirteen_battles ? Edition::thirteen_battles : Edition::sixty_files);
}

std::filesystem::path InstallHome::add_steam_game() const {
  const std::filesystem::path game =
      path_ / ".local/share/Steam/steamapps/common/STAR WARS Tie Fighter";
  add_mission_folder(game / "classic/MISSION", false);
  add_mission_folder(game / "collectors_cd/MISSION", true);
  add_mission_folder(game / "remastered/MISSION", true);
  // An ofstream creates no folders, so this follows the writing of the missions below remastered.
  touch(game / "remastered/TIE95.EXE");
  return game;
}

}  // namespace hw::test
