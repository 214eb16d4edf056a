#include "game/ui/TurnBanner.h"

#include "engine/Runtime.h"
#include "engine/SceneObject.h"

namespace game {

void TurnBanner::hideBoth() {
  if (Yours) Yours->setActive(false);
  if (Theirs) Theirs->setActive(false);
}

void TurnBanner::Show(TurnType turn) {
  runtime().tweens().cancel(hiding_);
  hideBoth();
  const engine::ObjectRef& shown = turn == TurnType::Player ? Yours : Theirs;
  if (shown) shown->setActive(true);
  hiding_ = delayedCall(kShownSeconds, [this] { hideBoth(); });
}

}  // namespace game
