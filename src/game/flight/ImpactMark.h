// A short mark where a ball came down: a splash out of the cup it sank in,
// the ball itself dropping behind the cup's front, or a ring where it
// bounced off the table. Each is a clone of a template
// of the play scene (so its picture is made with the scene); it grows and
// fades in game time, then goes.
#pragma once

#include "engine/Component.h"
#include "engine/Vec.h"

namespace engine {
class SceneObject;
}

namespace game {

class ImpactMark : public engine::ComponentOf<ImpactMark> {
 public:
  static constexpr float kSeconds = 0.5f;
  static constexpr float kSolidShare = 0.4f;  // of its life at full strength

  float from = 1;  // scale at the start and at the end of its life
  float to = 1;
  float lift = 0;  // world units above the point it marks
  float drop = 0;  // world units it sinks over its life, at scale 1

  // A clone of the template `mark` over `at`, `scale` times its size.
  static void spawn(const engine::SceneObject& mark, engine::Vec3 at, float scale = 1);

 protected:
  void onUpdate() override;

 private:
  float time_ = 0;
  engine::Vec3 start_;
};

}  // namespace game
