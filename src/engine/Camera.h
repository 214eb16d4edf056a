// The perspective camera. It looks along +z from its object's world
// position, x to the right and y up, with a vertical field of view.
#pragma once

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Vec.h"

namespace engine {

class Camera : public ComponentOf<Camera> {
 public:
  float fieldOfView = 60;  // vertical, degrees
  Color background{0, 0, 0, 1};  // fills the viewport before the sprites

  // The first active camera of the loaded scenes whose object is tagged
  // "MainCamera", or null.
  static Camera* main();

  // Viewport pixels (origin bottom-left) of a world point; z of the result
  // is the point's depth in front of the camera.
  Vec3 worldToScreenPoint(Vec3 world, Size viewport) const;
  // The world point at `depth` in front of the camera under a pixel.
  Vec3 screenToWorldPoint(Vec2 pixel, float depth, Size viewport) const;
  // World units per viewport pixel at `depth`.
  float unitsPerPixel(float depth, Size viewport) const;
};

}  // namespace engine
