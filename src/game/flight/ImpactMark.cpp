#include "game/flight/ImpactMark.h"

#include <algorithm>

#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"

namespace game {

void ImpactMark::spawn(const engine::SceneObject& mark, engine::Vec3 at) {
  engine::SceneObject& clone = engine::Runtime::current().world().instantiate(mark, nullptr);
  const ImpactMark* settings = mark.getComponent<ImpactMark>();
  const float lift = settings != nullptr ? settings->lift : 0;
  clone.setLocalPosition({at.x, at.y + lift, at.z});
}

void ImpactMark::onUpdate() {
  time_ += runtime().time().deltaTime;
  const float done = std::min(1.0f, time_ / kSeconds);
  const float scale = from + (to - from) * done;
  object().setLocalScale({scale, scale, 1});
  if (auto* renderer = object().getComponent<engine::SpriteRenderer>()) renderer->color.a = 1 - done;
  if (done >= 1) object().world().destroy(object());
}

}  // namespace game
