#include "game/match/CupExit.h"

#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Trigonometry.h"

namespace game {
namespace {

constexpr float kShrunk = 0.75f;      // of its scale at the end
constexpr float kWobbleDegrees = 14;  // the largest tilt
constexpr float kWobblePhase = 540;   // degrees of wobble over the exit
constexpr float kFadedAlpha = 0.35f;

}  // namespace

void CupExit::onCreate() { restScale_ = object().localScale(); }

// `done` from 0 (as it stands) to 1 (about to go).
void CupExit::show(float done) {
  const float size = 1 - (1 - kShrunk) * done;
  object().setLocalScale({restScale_.x * size, restScale_.y * size, restScale_.z});
  object().setLocalRotation(kWobbleDegrees * (1 - done) * engine::cosSinOfDegrees(done * kWobblePhase).sin);
  if (auto* renderer = object().getComponent<engine::SpriteRenderer>())
    renderer->color.a = 1 - (1 - kFadedAlpha) * done;
}

void CupExit::Exit(float seconds) {
  exit_ = runtime().tweens().tweenValue(
      0, 1, seconds, [this](float done) { show(done); }, {}, object());
}

void CupExit::Leave() {
  runtime().tweens().cancel(exit_);
  object().setActive(false);
  show(0);
}

}  // namespace game
