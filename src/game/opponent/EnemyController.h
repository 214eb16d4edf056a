// The computer opponent at the top of the table and the authored points it
// throws from and at.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "game/model/Enumerations.h"

namespace game {

class EnemyController : public engine::ComponentOf<EnemyController> {
 public:
  engine::ObjectRef StartTarget;       // child n - 1: the ball start point of level n
  engine::ObjectRef ListPointContent;  // one aim-point set per rack size: child 0 hit points, child 1 off-rack points
  engine::ObjectRef BSize;             // child n is shown at level n only
  EnemyThrowingState throwingState = EnemyThrowingState::Hit;
  int IndextHit = 0;  // the player's cup the current throw hits
};

}  // namespace game
