#include "game/player/HumanHand.h"

#include <cmath>

namespace game {

HumanHand::HumanHand(const HumanProfile& profile, std::uint64_t seed) : profile_(profile), random_(seed) {
  const float spread = profile_.biasMm * worldUnitsPerMm();
  bias_ = {normal() * spread, normal() * spread};
}

// Box and Muller's transform; the lower end is kept off zero for the logarithm.
float HumanHand::normal() {
  const float u = random_.range(1e-7f, 1.0f);
  const float v = random_.range(0.0f, 1.0f);
  return std::sqrt(-2 * std::log(u)) * std::cos(2 * 3.14159265f * v);
}

engine::Vec2 HumanHand::liftError() {
  const float across = profile_.sidewaysMm * worldUnitsPerMm();
  const float x = normal() * across;
  const float y = normal() * across * HumanProfile::kAlongPerSideways;
  return {bias_.x + x, bias_.y + y};
}

float HumanHand::thinkSeconds() {
  return profile_.thinkMedianSeconds * std::exp(HumanProfile::kThinkSpread * normal());
}

float HumanHand::tapJitterSeconds() { return normal() * profile_.tapJitterSeconds; }

// The error seen is what the last correction left over; a share of it goes
// into the belief.
void HumanHand::learn(float meantX, float landedX) { drift_ += profile_.learnRate * (landedX - meantX); }

}  // namespace game
