#include "game/flight/ImpactMark.h"

#include <algorithm>

#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"

namespace game {
namespace {

constexpr int kSortingOrder = 4;  // over the cups and items, under the ball
constexpr float kSplashAboveCup = 0.35f;  // world units from the cup's centre to its mouth

}  // namespace

void ImpactMark::spawn(engine::World& world, const char* picture, engine::Vec3 at, float from, float to) {
  engine::SceneObject& object = world.createObject("ImpactMark");
  object.setLocalPosition(at);
  object.setLocalScale({from, from, 1});
  auto& renderer = object.addComponent<engine::SpriteRenderer>();
  renderer.sprite = engine::Runtime::current().resources().load<engine::Sprite>(picture);
  renderer.sortingOrder = kSortingOrder;
  auto& mark = object.addComponent<ImpactMark>();
  mark.from_ = from;
  mark.to_ = to;
}

void ImpactMark::spawnSplash(engine::World& world, engine::Vec3 cup) {
  spawn(world, "UI/Splash", {cup.x, cup.y + kSplashAboveCup, cup.z}, 0.5f, 1.0f);
}

void ImpactMark::spawnBounce(engine::World& world, engine::Vec3 landing) {
  spawn(world, "UI/BounceMark", landing, 0.35f, 0.8f);
}

void ImpactMark::onUpdate() {
  time_ += runtime().time().deltaTime;
  const float done = std::min(1.0f, time_ / kSeconds);
  const float scale = from_ + (to_ - from_) * done;
  object().setLocalScale({scale, scale, 1});
  if (auto* renderer = object().getComponent<engine::SpriteRenderer>()) renderer->color.a = 1 - done;
  if (done >= 1) object().world().destroy(object());
}

}  // namespace game
