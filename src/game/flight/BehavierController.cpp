#include "game/flight/BehavierController.h"

#include <utility>

#include "engine/Runtime.h"
#include "engine/SceneObject.h"

namespace game {

void BehavierController::MoveTo(engine::Vec3 EndPoint, std::function<void()> onComplete) {
  runtime().tweens().moveLocal(object(), EndPoint, durationmove, std::move(onComplete));
}

void BehavierController::MoveUpdate(engine::Vec3 EndPoint) {
  engine::TweenEngine& tweens = runtime().tweens();
  const double now = runtime().time().time;
  // A follow move renewed every frame is replaced before it has stepped to
  // its end: one whose time is up counts as arrived, so the object moves.
  if (tweens.isRunning(id) && now >= followEndsAt) object().setLocalPosition(followGoal);
  tweens.cancel(id);
  id = tweens.moveLocal(object(), EndPoint, durationmove);
  followGoal = EndPoint;
  followEndsAt = now + durationmove;
}

void BehavierController::UpdateValue(float from, float to, std::function<void(float)> updateValueExampleCallback,
                                     std::function<void()> onComplete) {
  runtime().tweens().tweenValue(from, to, durationmove, std::move(updateValueExampleCallback), std::move(onComplete),
                                object());
}

}  // namespace game
