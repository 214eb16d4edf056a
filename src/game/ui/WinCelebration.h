// The win screen's motion, all in game time so a pause holds it: light rays
// turning behind the level's picture, the picture dropping in when the
// screen first shows, and confetti falling.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace game {

class WinCelebration : public engine::ComponentOf<WinCelebration> {
 public:
  static constexpr float kRaysDegreesPerSecond = 12;
  static constexpr float kDropHeight = 420;  // reference units above its place
  static constexpr float kDropSeconds = 0.45f;

  engine::ObjectRef Rays;
  engine::ObjectRef Pictures;  // the group of the levels' pictures
  std::vector<engine::ObjectRef> Confetti;

 protected:
  void onCreate() override;
  void onUpdate() override;

 private:
  void placeMoving();

  float time_ = 0;
};

}  // namespace game
