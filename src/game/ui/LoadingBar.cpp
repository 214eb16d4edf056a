/*
 * Fills an image in step with the loading wait and holds it full while loading goes on.
 */
#include "game/ui/LoadingBar.h"

#include <algorithm>

#include "engine/Runtime.h"
#include "game/ui/Loading.h"

namespace game {

void LoadingBar::onUpdate() {
  elapsed_ += runtime().time().deltaTime;
  if (Fill) Fill->fillAmount = std::min(1.0f, elapsed_ / Loading::kWaitSeconds);
}

}  // namespace game
