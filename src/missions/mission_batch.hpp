// The one loop every writing screen goes through, for one mission or many.
#pragma once

#include <span>

#include "missions/catalogue.hpp"
#include "shell/console.hpp"

namespace hw {

// Visits the targets in catalogue order, one file at a time: each call of `write_one` opens,
// writes and closes its file before the next begins. The first failing file throws
// MissionFileError, so the files before it keep their new bytes and it and those after it are
// untouched; nothing is rolled back.
template <typename WriteOne>
void write_batch(std::span<const MissionTarget> targets, WriteOne&& write_one) {
  for (const MissionTarget& target : targets) write_one(target);
}

// The end of every change, after its warning: "Proceed with change (Y/N):"; on yes the batch,
// then "Changes Written!" and the space bar. No file is touched before the answer is yes.
// True when the files were written.
template <typename WriteOne>
bool confirm_and_write(Console& console, std::span<const MissionTarget> targets,
                       WriteOne&& write_one) {
  if (!console.confirm_change()) return false;
  write_batch(targets, write_one);
  console.wait_for_space();
  return true;
}

}  // namespace hw
