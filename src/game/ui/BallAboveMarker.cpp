/*
 * Hides the mark every frame, then goes through the children of Balls in order and shows it for
 * the first active one above the screen's top edge. Pixels are divided by pixelsPerUnit to get
 * canvas units.
 */
#include "game/ui/BallAboveMarker.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/UiElement.h"
#include "engine/UiImage.h"

namespace game {

void BallAboveMarker::onUpdate() {
  auto* image = object().getComponent<engine::UiImage>();
  const engine::Camera* camera = engine::Camera::main();
  if (image == nullptr) return;
  image->enabled = false;
  if (!Balls || camera == nullptr) return;
  const engine::Size screen = runtime().application().screenSize();
  const float perUnit = engine::UiElement::pixelsPerUnit();
  for (int i = 0; i < Balls->childCount(); ++i) {
    const engine::SceneObject& ball = *Balls->child(i);
    if (!ball.activeInHierarchy()) continue;
    const engine::Vec3 pixel = camera->worldToScreenPoint(ball.position(), screen);
    const float above = (pixel.y - static_cast<float>(screen.height)) / perUnit;
    if (above <= 0) continue;
    // The scale is 1 at the edge, 0.75 at 300 units above it, and 0.5 from 600 upwards, where min
    // holds it.
    const float scale = 1 - (1 - kSmallestScale) * std::min(1.0f, above / kFadeHeight);
    // Half the reference width is taken off because canvas positions count from the centre; the
    // mark's own height is kept.
    object().setLocalPosition(
        {pixel.x / perUnit - engine::UiCanvas::kReferenceWidth / 2, object().localPosition().y, 0});
    object().setLocalScale({scale, scale, 1});
    image->enabled = true;
    return;
  }
}

}  // namespace game
