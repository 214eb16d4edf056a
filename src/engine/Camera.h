// The perspective camera. It looks along +z from its object's world
// position, x to the right and y up, with a vertical field of view.
#pragma once

#include <optional>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Vec.h"

namespace engine {

class Camera : public ComponentOf<Camera> {
 public:
  // Where a camera looks from and how wide.
  struct View {
    Vec3 eye;
    float fieldOfView;  // vertical, degrees

    Vec3 worldToScreenPoint(Vec3 world, Size viewport) const;
    float unitsPerPixel(float depth, Size viewport) const;
  };
  // A closer view the scene may move this camera to (the play scene's look
  // at the opponent's drink), declared so that the pictures it magnifies
  // can be made sharp for it before the scene's first frame.
  struct CloseUp {
    float fieldOfView;  // vertical, degrees
    Vec3 move;          // world units from where the camera stands
  };

  float fieldOfView = 60;        // vertical, degrees
  Color background{0, 0, 0, 1};  // fills the viewport before the sprites
  std::optional<CloseUp> closeUp;

  View view() const;
  // The view of the close-up from where the camera stands, if it has one.
  std::optional<View> closeUpView() const;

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
