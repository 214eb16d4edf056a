// The world under the main camera: sprite renderers and skeletal figures
// off the screen overlay, each a quad facing the camera at its depth,
// drawn by sorting order and then far to near (creation order breaks ties).
// What lies under an opaque quad that covers the whole viewport is not
// drawn.
#pragma once

#include <vector>

#include "engine/Camera.h"
#include "engine/Color.h"
#include "engine/Sprite.h"
#include "engine/Vec.h"
#include "platform/sdl/DrawReach.h"

namespace engine {
class World;
}  // namespace engine

namespace sdl {

class DrawTarget;

class WorldPass {
 public:
  struct Quad {
    const engine::Sprite* sprite;
    engine::Vec2 centre;  // viewport pixels
    engine::Vec2 size;    // pixels; negative mirrors
    float rotation;
    engine::Color color;
    int order;
    float depth;
  };

  enum class Lens { AsItStands, CloseUp };

  // Gathers this frame's world in drawing order; true when an opaque quad of
  // it hides the whole viewport, so nothing beneath need be drawn.
  bool gather(const engine::World& world, const DrawTarget& target);
  // The world gathered, from its topmost covering quad up.
  void draw(const DrawTarget& target) const;
  // The quads under the main camera as it stands or in its close-up (none
  // when it has none), unsorted.
  const std::vector<Quad>& collect(const engine::World& world, engine::Size viewport, DrawReach reach,
                                   Lens lens = Lens::AsItStands);

 private:
  void add(const engine::Camera::View& camera, engine::Size viewport, const engine::Sprite& sprite, engine::Vec3 centre,
           engine::Vec2 worldSize, float rotation, engine::Color color, int order);

  std::vector<Quad> quads_;  // kept between frames for its storage
  std::size_t first_ = 0;    // the topmost covering quad
};

}  // namespace sdl
