#include "shell/random.hpp"

#include <chrono>

namespace hw {

double SeededRandom::draw() {
  // 53 random bits scaled by 2^-53: never 1.0, which a library distribution may round up to.
  return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

std::uint64_t seed_from_time_of_day() {
  // The time of day by the clock's own midnight (UTC): as good a seed as the local one, and it
  // needs no time-zone file read at every start.
  using namespace std::chrono;
  const auto now = duration_cast<microseconds>(system_clock::now().time_since_epoch());
  return static_cast<std::uint64_t>(now.count() % duration_cast<microseconds>(days{1}).count());
}

}  // namespace hw
