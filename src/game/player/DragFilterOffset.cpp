/*
 * Lets the first finger drag this object's rigid body during the player's turn. A touch that
 * begins stores the finger's offset from the body, moves keep that offset, and lifting the finger
 * stops the body. Without a match, a main camera or a rigid body it does nothing.
 */
#include "game/player/DragFilterOffset.h"

#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "game/match/PagePlayController.h"

namespace game {

void DragFilterOffset::onStart() { rb = object().getComponent<engine::RigidBody2D>(); }

void DragFilterOffset::onUpdate() {
  const engine::Input& input = runtime().input();
  const PagePlayController* match = PagePlayController::Instance();
  const engine::Camera* camera = engine::Camera::main();
  if (match == nullptr || match->GetTurn() != TurnType::Player || input.touchCount() == 0 || camera == nullptr || !rb)
    return;
  const engine::Touch& touch = input.touch(0);
  const engine::Size screen = runtime().application().screenSize();
  // The finger on the body's own depth, so the offset holds in its plane.
  const float depth = camera->worldToScreenPoint(object().position(), screen).z;
  const engine::Vec3 w = camera->screenToWorldPoint(touch.position, depth, screen);
  switch (touch.phase) {
    case engine::TouchPhase::Began:
      // Keeps the body from jumping to the finger: grabbed at (1.5, 2.25) with its centre at (1,
      // 2), the offset is (0.5, 0.25), and a finger at (3, 3) asks for (2.5, 2.75).
      deltaX = w.x - object().position().x;
      deltaY = w.y - object().position().y;
      break;
    case engine::TouchPhase::Moved: rb->movePosition({w.x - deltaX, w.y - deltaY}); break;
    case engine::TouchPhase::Ended: rb->velocity = {0, 0}; break;
    case engine::TouchPhase::Stationary:
    case engine::TouchPhase::Canceled: break;
  }
}

}  // namespace game
