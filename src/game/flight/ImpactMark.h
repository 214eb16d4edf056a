// A short mark where a ball came down: a splash out of the cup it sank in,
// or a ring where it bounced off the table. It grows and fades in game time,
// then goes.
#pragma once

#include "engine/Component.h"
#include "engine/Vec.h"

namespace engine {
class World;
}

namespace game {

class ImpactMark : public engine::ComponentOf<ImpactMark> {
 public:
  static constexpr float kSeconds = 0.5f;

  static void spawnSplash(engine::World& world, engine::Vec3 cup);
  static void spawnBounce(engine::World& world, engine::Vec3 landing);

 protected:
  void onUpdate() override;

 private:
  static void spawn(engine::World& world, const char* picture, engine::Vec3 at, float from, float to);

  float from_ = 1;
  float to_ = 1;
  float time_ = 0;
};

}  // namespace game
