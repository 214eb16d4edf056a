/*
 * Turns the scene's templates into live objects for the rest of the game. The three public calls
 * differ in template and parent and share one helper, which clones, places and returns the wanted
 * component, or null when the template is not set. With `Center` empty, a ball goes under this
 * object.
 */
#include "game/model/CreateController.h"

#include "engine/Failure.h"
#include "engine/World.h"
#include "game/flight/BallController.h"
#include "game/match/ItemsControl.h"
#include "game/sound/SoundEffect.h"

namespace game {

template <class T>
T* CreateController::createObject(const engine::Ref<T>& Object, engine::Vec3 position, engine::SceneObject* parent) {
  ENGINE_ASSERT(Object, "the spawner's templates are set in the scene");
  // Needed besides the assertion: if execution goes on past it, an unset template must not be
  // dereferenced.
  if (!Object) return nullptr;
  if (parent == nullptr) parent = &object();
  engine::SceneObject& clone = object().world().instantiate(*Object.object(), parent);
  clone.setLocalPosition(position);
  return clone.getComponent<T>();
}

BallController* CreateController::createBall(engine::Vec3 position, engine::SceneObject* /*parent*/) {
  return createObject(ball, position, Center.get());
}

ItemsControl* CreateController::createItem(engine::Vec3 position, engine::SceneObject* parent) {
  return createObject(item, position, parent);
}

SoundEffect* CreateController::createSoundEffect(engine::Vec3 pos, engine::SceneObject* parent) {
  return createObject(soundEffect, pos, parent);
}

}  // namespace game
