// Drags a 2D rigid body with the first finger during the player's turn,
// keeping the offset from the finger that the touch began with.
#pragma once

#include "engine/Ref.h"
#include "engine/RigidBody.h"

namespace game {

class DragFilterOffset : public engine::ComponentOf<DragFilterOffset> {
 public:
  engine::Ref<engine::RigidBody2D> rb;
  float deltaX = 0;  // world units from the body to the finger
  float deltaY = 0;

 protected:
  void onStart() override;
  void onUpdate() override;
};

}  // namespace game
