// A record's times (UTC, 2026-12-23T20:15:02Z) as a player reads them: in the local time.
#pragma once

#include <string>
#include <string_view>

namespace hw {

struct LocalTime {
  std::string date;    // 2026-12-23
  std::string time;    // 21:15:02
  std::string offset;  // +01:00
};

// The time in the local time zone; the UTC text itself when it cannot be read.
LocalTime local_time(std::string_view utc);
// "2026-12-23 21:15:02 +01:00".
std::string local_time_text(std::string_view utc);

}  // namespace hw
