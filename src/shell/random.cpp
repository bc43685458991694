#include "shell/random.hpp"

#include <chrono>
#include <ctime>

namespace hw {

double SeededRandom::draw() {
  // 53 random bits scaled by 2^-53: never 1.0, which a library distribution may round up to.
  return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

std::uint64_t seed_from_time_of_day() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t whole_seconds = system_clock::to_time_t(now);
  // The program's only local-time call, made once by its one thread: the result localtime
  // shares is safe here, and it is the call every system has.
  const std::tm* local = std::localtime(&whole_seconds);
  const int seconds_since_midnight =
      local == nullptr ? 0 : local->tm_hour * 3600 + local->tm_min * 60 + local->tm_sec;
  const auto micros = duration_cast<microseconds>(now.time_since_epoch()) % seconds(1);
  return static_cast<std::uint64_t>(seconds_since_midnight) * 1'000'000U +
         static_cast<std::uint64_t>(micros.count());
}

}  // namespace hw
