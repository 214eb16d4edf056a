#include "engine/Random.h"

namespace engine {

int Random::range(int min, int max) {
  if (max <= min) return min;
  // Rejection keeps the draw uniform; our own arithmetic keeps it the same
  // on every standard library.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  std::uint64_t draw = generator_();
  while (draw >= limit) draw = generator_();
  return static_cast<int>(min + static_cast<std::int64_t>(draw % span));
}

float Random::range(float min, float max) {
  // 24 bits fill a float's mantissa; dividing by 2^24 - 1 reaches both ends.
  constexpr std::uint32_t steps = (1u << 24) - 1;
  const auto draw = static_cast<std::uint32_t>(generator_() >> 40);
  const float unit = static_cast<float>(draw) / static_cast<float>(steps);
  return min + (max - min) * unit;
}

}  // namespace engine
