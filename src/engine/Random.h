// The one seedable random source of the game.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  explicit Random(std::uint64_t seed = 1) : generator_(seed) {}

  void seed(std::uint64_t value) { generator_.seed(value); }

  // Uniform in [min, max); min when max equals min (or is below it).
  int range(int min, int max);

  // Uniform in [min, max], both ends included.
  float range(float min, float max);

 private:
  std::mt19937_64 generator_;
};

}  // namespace engine
