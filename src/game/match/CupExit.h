// A hit cup does not vanish between two frames: in the moment before the
// match takes it off the table it wobbles, sinks and fades, in game time.
// Taking it off puts its look back, for when an item stands it up again.
#pragma once

#include "engine/Component.h"
#include "engine/TweenEngine.h"
#include "engine/Vec.h"

namespace game {

class CupExit : public engine::ComponentOf<CupExit> {
 public:
  // Over `seconds`, a little less than the time until Leave.
  void Exit(float seconds);
  // Hides the cup, its scale, turn and colour as they were.
  void Leave();

 protected:
  void onCreate() override;

 private:
  void show(float done);

  engine::Vec3 restScale_{1, 1, 1};
  engine::TweenId exit_ = 0;
};

}  // namespace game
