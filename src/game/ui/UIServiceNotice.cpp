/*
 * Starts one delayed call that destroys the object, so `seconds` must be set before onStart.
 */
#include "game/ui/UIServiceNotice.h"

#include "engine/Runtime.h"
#include "engine/SceneObject.h"

namespace game {

void UIServiceNotice::onStart() {
  delayedCall(seconds, [this] { runtime().world().destroy(object()); });
}

}  // namespace game
