// A world sprite: an axis-aligned quad centred on its object, at the
// object's depth under the main camera.
#pragma once

#include <memory>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Sprite.h"

namespace engine {

class SpriteRenderer : public ComponentOf<SpriteRenderer> {
 public:
  std::shared_ptr<const Sprite> sprite;
  Color color;           // the material colour; alpha fades the sprite
  int sortingOrder = 0;  // larger draws later; equal orders draw far to near
  bool enabled = true;
  // Pictures it may be given while its scene runs, made ready with the scene
  // so that none is rasterised while a player watches.
  std::vector<std::shared_ptr<const Sprite>> mayShow;

  // World size at scale 1: the sprite's natural size at 100 pixels a unit.
  Vec2 size() const { return sprite ? sizeOf(*sprite) : Vec2{}; }
  static Vec2 sizeOf(const Sprite& picture);
};

}  // namespace engine
