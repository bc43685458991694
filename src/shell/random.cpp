#include "shell/random.hpp"

#include <time.h>

namespace hw {

double SeededRandom::draw() {
  // 53 random bits scaled by 2^-53: never 1.0, which a library distribution may round up to.
  return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

std::uint64_t seed_from_time_of_day() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  const int seconds_since_midnight = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
  const auto seconds = static_cast<std::uint64_t>(seconds_since_midnight);
  return seconds * 1'000'000U + static_cast<std::uint64_t>(now.tv_nsec / 1000);
}

}  // namespace hw
