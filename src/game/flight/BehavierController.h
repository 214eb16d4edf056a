// The base of objects that move by tweens: a one-off move of the local
// position, a follow move that replaces the one before it, and a value
// tween. Every tween runs for `durationmove` seconds with a linear ease, the
// only ease the tween engine has.
#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/TweenEngine.h"
#include "engine/Vec.h"

namespace game {

class BehavierController : public engine::ComponentOf<BehavierController> {
 public:
  void MoveTo(engine::Vec3 EndPoint, std::function<void()> onComplete);
  // Cancels the follow move started before, so at most one runs per object.
  void MoveUpdate(engine::Vec3 EndPoint);
  void UpdateValue(float from, float to, std::function<void(float)> updateValueExampleCallback,
                   std::function<void()> onComplete);

 protected:
  float durationmove = 0.01f;

 private:
  engine::TweenId id = 0;  // the tween last started by MoveUpdate
  engine::Vec3 followGoal;
  double followEndsAt = 0;  // game time
};

}  // namespace game
