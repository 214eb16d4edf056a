#include "game/ui/UIServiceNotice.h"

#include "engine/Runtime.h"
#include "engine/SceneObject.h"

namespace game {

void UIServiceNotice::onStart() {
  delayedCall(seconds, [this] {
    if (Root) runtime().world().destroy(*Root);
  });
}

}  // namespace game
