/*
 * Advances the 3D and 2D bodies by one time step, writing to their object's position.
 */
#include "engine/RigidBody.h"

#include "engine/SceneObject.h"

namespace engine {

void RigidBody3D::step(float dt, Vec3 gravity) {
  const Vec3 acceleration = useGravity ? gravity : Vec3{};
  // Uses the velocity from before this step, so the velocity update must come after.
  object().setPosition(object().position() + velocity * dt + acceleration * (0.5f * dt * dt));
  velocity = velocity + acceleration * dt;
}

void RigidBody2D::step(float dt) {
  const Vec3 at = object().position();
  // A pending move replaces the velocity's travel for this step.
  Vec2 next = pendingMove_.value_or(Vec2{at.x, at.y} + velocity * dt);
  pendingMove_.reset();
  object().setPosition({next.x, next.y, at.z});
}

}  // namespace engine
