// The run's one random generator.
#pragma once

#include <cstdint>
#include <random>

namespace hw {

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // A uniform number r with 0 <= r < 1.
  virtual double draw() = 0;
};

class SeededRandom final : public RandomSource {
 public:
  explicit SeededRandom(std::uint64_t seed) : engine_(seed) {}
  double draw() override;

 private:
  std::mt19937_64 engine_;
};

// The time of day in microseconds since midnight, read once at start-up.
std::uint64_t seed_from_time_of_day();

}  // namespace hw
