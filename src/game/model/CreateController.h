// The spawner: clones the ball, item and sound-emitter templates of the
// scene. The clones belong to the scene; nobody here keeps a list of them.
#pragma once

#include "engine/Ref.h"
#include "engine/Singleton.h"
#include "engine/Vec.h"

namespace game {

class BallController;
class ItemsControl;
class SoundEffect;

class CreateController : public engine::Singleton<CreateController> {
 public:
  engine::Ref<BallController> ball;
  engine::Ref<ItemsControl> item;
  engine::ObjectRef Center;  // parent of every ball
  engine::Ref<SoundEffect> soundEffect;

  // Every ball goes under `Center`; `parent` is not used.
  BallController* createBall(engine::Vec3 position, engine::SceneObject* parent = nullptr);
  ItemsControl* createItem(engine::Vec3 position, engine::SceneObject* parent = nullptr);
  SoundEffect* createSoundEffect(engine::Vec3 pos, engine::SceneObject* parent = nullptr);

 private:
  // Clones the object carrying `Object` under `parent` (this object when
  // none), then sets the clone's local position: `position` is relative to
  // the parent.
  template <class T>
  T* createObject(const engine::Ref<T>& Object, engine::Vec3 position, engine::SceneObject* parent);
};

}  // namespace game
