/*
 * Shows one of two ribbons, then slides it away and hides it. Show schedules leave, whose tween
 * ends in hideBoth; the two stored ids let a new turn interrupt either stage.
 */
#include "game/ui/TurnBanner.h"

#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/UiElement.h"

namespace game {
namespace {

constexpr float kLeaveDistance = engine::UiCanvas::kReferenceWidth;

}  // namespace

void TurnBanner::hideBoth() {
  for (const engine::ObjectRef* ribbon : {&Yours, &Theirs}) {
    if (!*ribbon) continue;
    (*ribbon)->setActive(false);
    // A ribbon interrupted while leaving is off its place, so it is put back for the next showing.
    if (restKnown_) (*ribbon)->setLocalPosition(rest_);
  }
}

void TurnBanner::Show(TurnType turn) {
  runtime().tweens().cancel(hiding_);
  runtime().tweens().cancel(leaving_);
  hideBoth();
  // Refers to the member itself, not a local copy, since the delayed callbacks capture it by
  // reference.
  const engine::ObjectRef& shown = turn == TurnType::Player ? Yours : Theirs;
  if (!shown) return;
  if (!restKnown_) {
    rest_ = shown->localPosition();
    restKnown_ = true;
  }
  shown->setActive(true);
  // The slide starts at 0.9 - 0.25 = 0.65 seconds.
  hiding_ = delayedCall(kShownSeconds - kLeaveSeconds, [this, &shown] { leave(shown); });
}

// Gathering speed as it goes, the way a flicked card leaves.
void TurnBanner::leave(const engine::ObjectRef& shown) {
  leaving_ = runtime().tweens().tweenValue(
      0, 1, kLeaveSeconds,
      [this, &shown](float done) {
        // Squared progress: a quarter of the distance at half the time.
        if (shown) shown->setLocalPosition({rest_.x + kLeaveDistance * done * done, rest_.y, rest_.z});
      },
      [this] { hideBoth(); }, engine::ObjectRef(object()));
}

}  // namespace game
