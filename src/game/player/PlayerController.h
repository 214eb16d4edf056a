// The player's side of the table: the figure, the start point of the
// player's balls and the aiming controls.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace game {

class BallController;
class ControlGame;

class PlayerController : public engine::ComponentOf<PlayerController> {
 public:
  engine::ObjectRef StartPos;  // the player's balls are created at its world position
  engine::Ref<ControlGame> controlGame;
  engine::Ref<BallController> ballController;  // the ball of the coming throw

  // Readies the player's next throw: a fresh hidden ball at the start point.
  void SetUpDataShowHandleControl();
};

}  // namespace game
