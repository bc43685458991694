// The one choice of a mission file's name, which --list, the reads and the writes all make.
#include "missions/mission_name.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hw {
namespace {

TEST(MissionName, TheCataloguesOwnNameElseTheSmallestSpellingIsChosen) {
  const struct {
    const char* label;
    std::vector<std::string> folder;
    // Expected in ascending byte order, whatever order the folder gives, with names that are not
    // spellings of the request, such as HF1W.TIE, left out. Capitals sort before small letters:
    // 'B' is 0x42 and 'b' is 0x62, so "B1m1fm.TIE" leads both names that begin with 'b'.
    std::vector<std::string> matching;
    // Empty when nothing in the folder matches.
    std::string chosen;
  } cases[] = {
      {"the exact name among others",
       {"b1m1fm.tie", "HF1W.TIE", "B1M1FM.TIE", "B1m1FM.TIE"},
       {"B1M1FM.TIE", "B1m1FM.TIE", "b1m1fm.tie"},
       "B1M1FM.TIE"},
      {"other spellings only, in any order",
       {"b1m1fm.tie", "B1m1fm.TIE", "b1M1fm.tie"},
       {"B1m1fm.TIE", "b1M1fm.tie", "b1m1fm.tie"},
       "B1m1fm.TIE"},
      {"names that only begin alike", {"B1M1FM.TIE.bak", "B1M1FM.TI", "B1M1FM"}, {}, ""},
      {"an empty folder", {}, {}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const MissionNames names = mission_names_in("B1M1FM.TIE", c.folder);
    EXPECT_EQ(names.matching, c.matching);
    EXPECT_EQ(names.chosen, c.chosen);
  }
}

}  // namespace
}  // namespace hw
