/*
 * Slides a screen's pieces from an offset to the places they had at start. Those places are
 * recorded once, then each frame recomputes the positions from the elapsed time until the last
 * piece has arrived.
 */
#include "game/ui/ScreenEntrance.h"

#include <algorithm>

#include "engine/Runtime.h"
#include "engine/SceneObject.h"

namespace game {
namespace {

// 0 to 1, past 1 by a tenth on the way, then back.
float easeOutBack(float t) {
  constexpr float kOvershoot = 1.70158f;
  const float u = t - 1;
  return 1 + (kOvershoot + 1) * u * u * u + kOvershoot * u * u;
}

}  // namespace

void ScreenEntrance::onStart() {
  rest_.clear();
  // A missing piece still gets an entry, so rest_ and Pieces share indices.
  for (const Piece& piece : Pieces) rest_.push_back(piece.object ? piece.object->localPosition() : engine::Vec3{});
  placeAll();
}

void ScreenEntrance::onUpdate() {
  if (settled_) return;
  time_ += runtime().time().deltaTime;
  placeAll();
}

void ScreenEntrance::placeAll() {
  bool allSettled = true;
  for (std::size_t i = 0; i < Pieces.size(); ++i) {
    const Piece& piece = Pieces[i];
    if (!piece.object) continue;
    const float t = std::clamp((time_ - piece.delay) / kSlideSeconds, 0.0f, 1.0f);
    allSettled = allSettled && t >= 1;
    // The share of the offset still to go; it dips below 0 during the overshoot. Halfway through,
    // t = 0.5 gives about -0.09, so a piece coming from x = 100 stands about 9 units past its
    // place.
    const float left = 1 - easeOutBack(t);
    piece.object->setLocalPosition({rest_[i].x + piece.from.x * left, rest_[i].y + piece.from.y * left, rest_[i].z});
  }
  settled_ = allSettled;
}

}  // namespace game
