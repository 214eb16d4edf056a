#include "game/flight/ImpactMark.h"

#include <algorithm>

#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"

namespace game {

void ImpactMark::spawn(const engine::SceneObject& mark, engine::Vec3 at, float scale) {
  engine::SceneObject& clone = engine::Runtime::current().world().instantiate(mark, nullptr);
  ImpactMark* impact = clone.getComponent<ImpactMark>();
  const float lift = impact != nullptr ? impact->lift : 0;
  clone.setLocalPosition({at.x, at.y + lift, at.z});
  if (impact == nullptr) return;
  impact->from *= scale;
  impact->to *= scale;
  impact->drop *= scale;
  impact->start_ = clone.localPosition();
  // The template is at its largest; the first frame shows the clone's start.
  clone.setLocalScale({impact->from, impact->from, 1});
}

// A burst: it grows fast and slows, and stays solid until it has grown,
// so it never fades into a muddy ghost of the cup behind it.
void ImpactMark::onUpdate() {
  time_ += runtime().time().deltaTime;
  const float done = std::min(1.0f, time_ / kSeconds);
  const float left = 1 - done;
  const float scale = from + (to - from) * (1 - left * left * left);
  object().setLocalScale({scale, scale, 1});
  object().setLocalPosition({start_.x, start_.y - drop * done, start_.z});
  if (auto* renderer = object().getComponent<engine::SpriteRenderer>())
    renderer->color.a = std::min(1.0f, left / (1 - kSolidShare));
  if (done >= 1) object().world().destroy(object());
}

}  // namespace game
