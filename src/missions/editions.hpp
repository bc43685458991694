// The two kinds of mission folder players have, and what tells them apart on the screens.
#pragma once

#include <array>

namespace hw {

// The 1994 edition's 60 files (battles 1 to 7, sets 1 to 6), and the 13-battle editions' 104
// (battles 8 to 13 and set 7, the Missile Boat's, added) with the training mission beside them.
enum class Edition { sixty_files, thirteen_battles };

// One row an edition. The missions of each battle are in the catalogue, the craft each edition
// offers in the craft table.
struct EditionFacts {
  Edition edition;
  int battles;
  int chamber_sets;
};

inline constexpr std::array<EditionFacts, 2> editions{{
    {Edition::sixty_files, 7, 6},
    {Edition::thirteen_battles, 13, 7},
}};

constexpr const EditionFacts& facts_of(Edition edition) {
  for (const EditionFacts& facts : editions) {
    if (facts.edition == edition) return facts;
  }
  return editions.front();
}

constexpr int battles_in(Edition edition) {
  return facts_of(edition).battles;
}

constexpr int chamber_sets_in(Edition edition) {
  return facts_of(edition).chamber_sets;
}

}  // namespace hw
