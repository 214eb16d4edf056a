// The errors of one person's hand and what they have learnt of their aim:
// where a lifted finger lands beside the point meant, how long a look at the
// table lasts, how late or early a tap comes, and the sideways correction
// taken from where their last balls came down. It knows nothing of the game.
#pragma once

#include <cstdint>

#include "engine/Random.h"
#include "engine/Vec.h"
#include "game/player/HumanProfile.h"

namespace game {

class HumanHand {
 public:
  HumanHand(const HumanProfile& profile, std::uint64_t seed);

  const HumanProfile& profile() const { return profile_; }
  // World units: x across the swipe, y along it.
  engine::Vec2 bias() const { return bias_; }
  // The offset of a lifted finger from the point meant, bias included.
  engine::Vec2 liftError();
  float thinkSeconds();
  // Signed: a tap before its moment is negative.
  float tapJitterSeconds();

  // What to add to the x of the point meant, from what was learnt.
  float correction() const { return -drift_; }
  // A ball meant for `meantX` came down at `landedX`.
  void learn(float meantX, float landedX);

 private:
  float normal();

  HumanProfile profile_;
  engine::Random random_;  // its own, so the game's draws stay as they are
  engine::Vec2 bias_;
  float drift_ = 0;  // the sideways drift as this person believes it to be
};

}  // namespace game
