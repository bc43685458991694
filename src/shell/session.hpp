// What every screen receives: the console, the random generator and the program's current values.
#pragma once

#include <string>

#include "missions/catalogue.hpp"
#include "missions/change_record.hpp"
#include "missions/file_system.hpp"
#include "missions/ship_setting.hpp"
#include "shell/console.hpp"
#include "shell/random.hpp"

namespace hw {

// Shared by all screens and never reset; batch loops count with values of their own.
struct CurrentValues {
  int battle = 1;  // on Combat Chamber screens, the set
  int mission = 1;
  std::string file_name;
  CraftCode new_craft = tie_fighter;
  BeamFlag new_beam = 0;
  // The files the folder holds, told once at the start: the menus of battles 8 to 13, set 7 and
  // the Missile Boat are shown only to a 13-battle edition.
  Edition edition = Edition::sixty_files;
};

struct Session {
  Console& console;
  RandomSource& random;
  ChangeRecord& record;  // every change is noted here before it is made
  FileSystem& files;     // every mission file is reached through it
  CurrentValues current{};
};

}  // namespace hw
