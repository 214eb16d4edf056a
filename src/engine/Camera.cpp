/*
 * Converts between world points and viewport pixels for a camera that looks straight along z.
 * Everything rests on unitsPerPixel(), the scale at a given depth; the camera's own methods apply
 * it to the current view, and the same View type serves the close-up.
 */
#include "engine/Camera.h"

#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/Trigonometry.h"

namespace engine {

Camera* Camera::main() {
  for (Component* component : Runtime::current().world().components()) {
    // The component list can hold null entries, which are skipped.
    if (component == nullptr || !component->isActive()) continue;
    auto* camera = dynamic_cast<Camera*>(component);
    if (camera != nullptr && camera->object().tag() == "MainCamera") return camera;
  }
  return nullptr;
}

// The visible height at that depth divided by the viewport's pixels. With a 90 degree field, depth
// 10 and 1000 pixels, half the height is 10, so a pixel covers 0.02 units. The width plays no
// part: both axes share this scale.
float Camera::View::unitsPerPixel(float depth, Size viewport) const {
  const float halfHeight = depth * tanOfDegrees(fieldOfView / 2);
  return 2.0f * halfHeight / static_cast<float>(viewport.height);
}

Vec3 Camera::View::worldToScreenPoint(Vec3 world, Size viewport) const {
  const Vec3 relative = world - eye;
  const float perPixel = unitsPerPixel(relative.z, viewport);
  return {static_cast<float>(viewport.width) * 0.5f + relative.x / perPixel,
          static_cast<float>(viewport.height) * 0.5f + relative.y / perPixel, relative.z};
}

Camera::View Camera::view() const { return {object().position(), fieldOfView}; }

std::optional<Camera::View> Camera::closeUpView() const {
  if (!closeUp) return std::nullopt;
  return View{object().position() + closeUp->move, closeUp->fieldOfView};
}

float Camera::unitsPerPixel(float depth, Size viewport) const { return view().unitsPerPixel(depth, viewport); }

Vec3 Camera::worldToScreenPoint(Vec3 world, Size viewport) const { return view().worldToScreenPoint(world, viewport); }

// The inverse of worldToScreenPoint() when `depth` is the z it returned: offsets from the
// viewport's centre are multiplied by the scale instead of divided.
Vec3 Camera::screenToWorldPoint(Vec2 pixel, float depth, Size viewport) const {
  const float perPixel = unitsPerPixel(depth, viewport);
  const Vec3 eye = object().position();
  return {eye.x + (pixel.x - static_cast<float>(viewport.width) * 0.5f) * perPixel,
          eye.y + (pixel.y - static_cast<float>(viewport.height) * 0.5f) * perPixel, eye.z + depth};
}

}  // namespace engine
