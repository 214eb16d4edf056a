// A mark on the top edge of the screen under a ball that has flown above it,
// so a high throw never simply vanishes; it shrinks the higher the ball is.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace game {

class BallAboveMarker : public engine::ComponentOf<BallAboveMarker> {
 public:
  static constexpr float kFadeHeight = 600;  // reference units above the edge where the mark is smallest
  static constexpr float kSmallestScale = 0.5f;

  engine::ObjectRef Balls;  // the parent of every ball in flight

 protected:
  void onUpdate() override;
};

}  // namespace game
