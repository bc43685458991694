// A home folder of the test's own, made the home (HOME, XDG_DATA_HOME) while it lives, where the
// game can be installed as the stores install it, from generated sample missions.
#pragma once

#include <filesystem>
#include <string>

namespace hw::test {

class InstallHome {
 public:
  InstallHome();
  ~InstallHome();
  InstallHome(const InstallHome&) = delete;
  InstallHome& operator=(const InstallHome&) = delete;

  const std::filesystem::path& path() const { return path_; }

  // The store's install in the root library: classic (the 60 files), collectors_cd (105) and
  // remastered (105 and TIE95.EXE beside them); the game's folder.
  std::filesystem::path add_steam_game() const;
  // One mission folder of the 1994 edition at `folder` (a path in the home).
  void add_mission_folder(const std::filesystem::path& folder, bool thirteen_battles) const;

 private:
  std::filesystem::path path_;
  std::string previous_home_;
  std::string previous_data_;
};

}  // namespace hw::test
