// The one loop every writing screen goes through, for one mission or many.
#pragma once

#include <span>

#include "missions/catalogue.hpp"

namespace hw {

// Visits the targets in catalogue order, one file at a time: each call of `write_one` opens,
// writes and closes its file before the next begins. The first failing file throws
// MissionFileError, so the files before it keep their new bytes and it and those after it are
// untouched; nothing is rolled back.
template <typename WriteOne>
void write_batch(std::span<const MissionTarget> targets, WriteOne&& write_one) {
  for (const MissionTarget& target : targets) write_one(target);
}

}  // namespace hw
