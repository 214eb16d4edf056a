#include "game/player/PlayerController.h"

#include "engine/SceneObject.h"
#include "game/flight/BallController.h"
#include "game/model/CreateController.h"
#include "game/model/ModelControl.h"

namespace game {

void PlayerController::SetUpDataShowHandleControl() {
  ballController = CreateController::Instance()->createBall(StartPos->position());
  if (!ballController) return;
  ballController->object().setTag(ModelControl::GetTagball(Tag::player));
  ballController->object().setActive(false);
}

}  // namespace game
