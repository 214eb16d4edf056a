// The small rigid bodies: a 3D body under the global gravity and a 2D body
// moved to points. Both advance in game time at frame order step 3.
#pragma once

#include <optional>

#include "engine/Component.h"
#include "engine/Vec.h"

namespace engine {

class RigidBody3D : public ComponentOf<RigidBody3D> {
 public:
  Vec3 velocity;
  bool useGravity = true;

  // Exact for constant gravity, so a ballistic throw lands where its launch
  // velocity says, whatever the step.
  void step(float dt, Vec3 gravity);
};

class RigidBody2D : public ComponentOf<RigidBody2D> {
 public:
  Vec2 velocity;

  // A physics move: the body reaches the point at the next physics step.
  void movePosition(Vec2 point) { pendingMove_ = point; }
  void step(float dt);

 private:
  std::optional<Vec2> pendingMove_;
};

}  // namespace engine
